#pragma once

// Everything a window's code needs of the GUI run time.

#include "platform/gui/CheckBox.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Control.h"
#include "platform/gui/Design.h"
#include "platform/gui/EditBox.h"
#include "platform/gui/Events.h"
#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "platform/gui/PictureControl.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/Slider.h"
#include "platform/gui/SmallKinds.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/TabControl.h"
