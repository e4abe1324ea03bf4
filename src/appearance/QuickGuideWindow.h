#pragma once

#include "platform/gui/Form.h"

// The quick guide ("快速指南"): the basic work flow, the change log of this version read from
// Update.txt beside the program, the version, the update check and the hidden switch of the
// enhanced features (a double-click on the version label). Opened non-modal from the main
// window's tool 快速指南工具 and by its hot key F1.
gui::Form& QuickGuideWindow();

// Loads the window non-modal; an open guide is brought to the front.
void OpenQuickGuide();

// Double-click on 版本号: turns the enhanced features on when the colour-tone button's tag is
// "关闭", else off. The notice comes first; User.ini (注册信息 增强功能) and the tag are written
// once it has closed.
void ToggleEnhancedFeatures();

// Double-click on 联系人标签: the contact notice, closing itself after five seconds.
void ShowContactNotice();
