#pragma once

// The mash calculation: inputs, the pause table, the infusion calculation and the
// number text it is read and shown with.

#include "CalcErrors.h"
#include "ExtendedPaths.h"
#include "HeatBalance.h"
#include "Infusion.h"
#include "MashInputs.h"
#include "NumberText.h"
#include "PauseTable.h"
#include "Rounding.h"
#include "ScheduleWarnings.h"
#include "SoftExtended.h"
