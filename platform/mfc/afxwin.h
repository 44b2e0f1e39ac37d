// The MFC stand-ins, all of them.
#pragma once

#include "platform/mfc/afxctrls.h"
#include "platform/mfc/afxdc.h"
#include "platform/mfc/afxdlg.h"
#include "platform/mfc/afxmenu.h"
#include "platform/mfc/afxpropsheet.h"
#include "platform/mfc/cmdline.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/object.h"
#include "platform/mfc/winapp.h"
#include "platform/mfc/wnd.h"
