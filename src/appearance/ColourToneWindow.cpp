/*
 * Builds the lasting colour-tone window and ties its four sliders to the skin. Sliders 1 to 3 feed
 * AttachSkin, with the hue measured from 180. Slider 4 is a transparency, turned into alpha 255 −
 * position for the main window, the menus, this window and windows opened later. Every change is
 * saved through SaveSkinSettings, whose numbered worker threads keep the latest positions in
 * User.ini. A transparency past the limits springs back, or the operator is offered a return to
 * position 45.
 */
#include "appearance/ColourToneWindow.h"

#include <mutex>

#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/process/WorkerThread.h"
#include "store/Settings.h"
#include "workspace/MainWindow.h"

namespace {

using namespace gui::design;

// Transparency above kLargestTransparency (Settings.h) springs back at once; above
// kAskedTransparency the operator is asked on release; kFallbackTransparency is the position
// both return to (alpha 210).
constexpr int kAskedTransparency = 134;
constexpr int kFallbackTransparency = 45;
// The hue slider runs from 0 to 360 and rests at 180; AttachSkin receives the position minus 180,
// so the rest position means no shift and the range is −180 to +180.
constexpr int kMiddleHue = 180;

gui::ControlDescription ToneLabel(const std::string& name, int top, const std::string& text)
{
    return Label(name, {8, top, 70, 20}, text).In("分组框1");
}

gui::ControlDescription ToneSlider(const std::string& name, int top, int maximum, int position,
                                   int pageStep)
{
    return Slider(name, {83, top, 248, 24})
        .In("分组框1")
        .Range(0, maximum)
        .Position(position)
        .Steps(pageStep, 1);
}

gui::FormDescription ColourToneWindowForm()
{
    gui::FormDescription form;
    form.name = "ColourToneWindow";
    form.caption = "内存皮肤循环色调";
    form.place = {-1, -1, 391, 246};
    form.controls = {
        GroupBox("分组框1", {8, 0, 368, 208}),
        ToneLabel("色调标签", 24, "色  调："),
        ToneSlider("滑块条1", 24, 360, kMiddleHue, 10),
        ToneLabel("饱和度标签", 64, "饱和度："),
        ToneSlider("滑块条2", 64, 100, 0, 5),
        ToneLabel("亮度标签", 104, "亮  度："),
        ToneSlider("滑块条3", 104, 100, 0, 5),
        ToneLabel("透明度标签", 144, "透明度："),
        ToneSlider("滑块条4", 144, 255, 0, 25),
        Button("默认恢复按钮", {291, 176, 64, 24}, "恢复默认").In("分组框1"),
    };
    return form;
}

// The sliders are named "滑块条" plus 1 to 4, matching the form description.
gui::Slider& ToneSliderNumber(int number)
{
    return ColourToneWindow().Get<gui::Slider>("滑块条" + std::to_string(number));
}

SkinSettings SliderPositions()
{
    // The positions go in slider order 1 to 4, which is the SkinSettings field order SD, BH, LD,
    // TM.
    return {ToneSliderNumber(1).Position(), ToneSliderNumber(2).Position(),
            ToneSliderNumber(3).Position(), ToneSliderNumber(4).Position()};
}

void AttachSliderTone()
{
    const SkinSettings tone = SliderPositions();
    // For example, a hue position of 200 attaches a shift of 20, and 90 attaches −90.
    AttachSkin(tone.SD - kMiddleHue, tone.BH, tone.LD);
}

// The saves of the four positions, each on a thread of its own. The positions are taken here,
// on the windows' thread, while the window exists. A save that would finish after a later one
// writes nothing, so User.ini always ends with the latest positions.
struct SkinSaves {
    std::mutex mutex;
    unsigned started = 0;  // on the windows' thread
    unsigned written = 0;  // under the mutex
};

SkinSaves& Saves()
{
    static SkinSaves saves;
    return saves;
}

void SaveSkinSettings()
{
    const SkinSettings positions = SliderPositions();
    // The number is taken on the windows' thread before the thread starts; only this thread
    // increments started, so it needs no lock.
    const unsigned number = ++Saves().started;
    platform::StartThread([positions, number](void* ownHandle) {
        {
            SkinSaves& saves = Saves();
            std::lock_guard lock(saves.mutex);
            // For example, saves 1 and 2 start; if 2 takes the lock first it writes and sets
            // written to 2, and save 1 then finds 1 ≤ 2 and writes nothing.
            if (number > saves.written) {
                WriteSkinSettings(positions);
                saves.written = number;
            }
        }
        // The thread closes its own handle because nothing else keeps it.
        platform::CloseThreadHandle(ownHandle);
    });
}

void OnColourToneWindowCreated()
{
    const SkinSettings saved = ReadSkinSettings();
    ToneSliderNumber(1).SetPosition(saved.SD);
    ToneSliderNumber(2).SetPosition(saved.BH);
    ToneSliderNumber(3).SetPosition(saved.LD);
    ToneSliderNumber(4).SetPosition(saved.TM);
    AttachSliderTone();
    // The window's alpha follows the saved transparency: a TM of 45 gives alpha 210.
    SetSkinWindowAlpha(ColourToneWindow(), 255 - ToneSliderNumber(4).Position());
}

// One behaviour for the hue, saturation and brightness sliders.
void OnToneChanged()
{
    AttachSliderTone();
    SaveSkinSettings();
}

void ReturnToFallbackTransparency()
{
    // Applying the transparency before moving the slider keeps the windows and the slider in
    // agreement on the fallback position.
    SetTransparency(kFallbackTransparency);
    ToneSliderNumber(4).SetPosition(kFallbackTransparency);
}

void OnTransparencyChanged()
{
    // The new transparency applies at once, even past the limit. A box timed at 50,000 ms then
    // says so, and the position returns to the fallback.
    SetTransparency(ToneSliderNumber(4).Position());
    if (ToneSliderNumber(4).Position() > kLargestTransparency) {
        platform::ShowTimedMessageBox(ColourToneWindow().Handle(),
                                      "当前设置过于透明影响视觉效果，将返回适宜位置！", "提示！",
                                      platform::kBoxInformation, 50000);
        ReturnToFallbackTransparency();
    }
    // The save comes after any return, so User.ini gets the fallback and not the refused position.
    SaveSkinSettings();
}

void OnTransparencyReleased()
{
    // A release at 134 or below asks nothing; the position was already saved when it changed.
    if (ToneSliderNumber(4).Position() <= kAskedTransparency) return;
    if (platform::ShowMessageBox("当前设置过于透明影响视觉效果，是否返回适宜位置！",
                                 platform::kBoxYesNoWarning, "提示") != platform::kAnswerYes)
        return;
    ReturnToFallbackTransparency();
    // Saved only when the operator agreed to return; otherwise the saved value is the one from the
    // change.
    SaveSkinSettings();
}

void RestoreDefaultTone()
{
    // Only an explicit No keeps the current tone; the other prompts here go ahead only on Yes.
    if (platform::ShowMessageBox("将恢复默认色调，确认恢复？", platform::kBoxYesNo, "信息：") ==
        platform::kAnswerNo)
        return;
    // The defaults: no hue shift, saturation and brightness 0, and transparency 0 (alpha 255,
    // opaque). The hue slider goes back to 180, which matches a shift of 0.
    AttachSkin(0, 0, 0);
    SetTransparency(0);
    ToneSliderNumber(1).SetPosition(kMiddleHue);
    for (int number : {2, 3, 4}) ToneSliderNumber(number).SetPosition(0);
    SaveSkinSettings();
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = OnColourToneWindowCreated;
    for (int number : {1, 2, 3})
        window.Get<gui::Slider>("滑块条" + std::to_string(number)).onChanged = OnToneChanged;
    auto& transparency = window.Get<gui::Slider>("滑块条4");
    transparency.onChanged = OnTransparencyChanged;
    // Only a release of the left button asks about the transparency.
    transparency.onMouseReleased = gui::LeftButtonOnly(OnTransparencyReleased);
    window["默认恢复按钮"].onClicked = RestoreDefaultTone;
}

}  // namespace

gui::Form& ColourToneWindow()
{
    // The form is built and bound on the first call only.
    static gui::Form& window = gui::LastingForm(ColourToneWindowForm(), BindHandlers);
    return window;
}

void OpenColourTone()
{
    // Any tag other than exactly "开启" leaves the window closed.
    if (MainWindow()["色调调整按钮"].Tag() != "开启") return;
    gui::Form& window = ColourToneWindow();
    window.Load();
    window.SetVisible(true);
}

void SetTransparency(int transparency)
{
    // For example, transparency 0 gives alpha 255 (opaque), and 255 gives alpha 0.
    const int alpha = 255 - transparency;
    SetSkinMenuAlpha(alpha);
    // Windows opened later take their alpha from this value.
    Globals().CurrentAlpha = alpha;
    SetSkinWindowAlpha(MainWindow(), alpha);
    SetSkinWindowAlpha(ColourToneWindow(), alpha);
}
