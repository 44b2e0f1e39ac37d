// Every class of engine element.
#pragma once

#include "engine/elementi/besedilni.h"
#include "engine/elementi/element.h"
#include "engine/elementi/krmilni.h"
#include "engine/elementi/zvocni.h"
