// Every class of engine element.
#pragma once

#include "engine/model/elementi/besedilni.h"
#include "engine/model/elementi/element.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/elementi/zvocni.h"
