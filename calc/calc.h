#pragma once

// The mash calculation: inputs, the pause table, the infusion calculation, the number
// text it is read and shown with, and the brew card written and pasted back.

#include "calc/BrewDay.h"
#include "calc/BrewDayWords.h"
#include "calc/CalcErrors.h"
#include "calc/CardText.h"
#include "calc/CardWords.h"
#include "calc/ExtendedPaths.h"
#include "calc/HeatBalance.h"
#include "calc/Infusion.h"
#include "calc/LineShape.h"
#include "calc/LooseNumber.h"
#include "calc/MashInputs.h"
#include "calc/MashProfile.h"
#include "calc/MashTun.h"
#include "calc/NumberText.h"
#include "calc/PastedSchedule.h"
#include "calc/PauseNavigation.h"
#include "calc/PauseTable.h"
#include "calc/Replan.h"
#include "calc/Rounding.h"
#include "calc/ScheduleWarnings.h"
#include "calc/SoftExtended.h"
#include "calc/WaterToHeat.h"
