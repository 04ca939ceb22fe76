/*
 * Tests applyLoadActions, which carries load actions onto a ParameterForm, a ProgramState and a
 * platform used for message boxes. Boxes records every message and answers Yes/No questions from a
 * queue. Form stands in for the window's controls and records each list selection. Loaded bundles
 * the three so each test can apply a list of actions and then inspect all of them.
 */
#include "files/parameter_form.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <sstream>

#include "platform/headless_platform.h"

namespace curvana::files {
namespace {

using curvana::Field;

// Message boxes written down, Yes/No answered from a queue (Yes when it is empty).
class Boxes : public platform::HeadlessPlatform {
public:
    Boxes() : HeadlessPlatform(m_ignored) {}
    struct Shown {
        std::string text;
        platform::Buttons buttons;
        std::string title;
        bool operator==(const Shown&) const = default;
    };
    platform::Answer message(const std::string& text, platform::Buttons buttons,
                             const std::string& title) override {
        shown.push_back({text, buttons, title});
        // An Ok box needs no choice and does not take an answer from the queue.
        if (buttons == platform::Buttons::Ok) return platform::Answer::Ok;
        if (answers.empty()) return platform::Answer::Yes;
        const platform::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Shown> shown;
    std::deque<platform::Answer> answers;

private:
    std::ostringstream m_ignored;
};

// A form whose one reaction is the pen style's: from position 6 on it enables the pattern list
// and the Ink button, below it disables them. Every selection is written down.
struct Form : ParameterForm {
    FieldTexts fields;
    bool sliders = false, autoClean = false;
    int32_t selected[3] = {0, 0, 0};
    std::vector<std::pair<PenList, int32_t>> selections;
    bool patternOn = true;
    Rgb ink = 0, background = 0;
    OptionBoxes boxes;
    int cleans = 0;

    void setFieldText(Field f, const std::string& text) override { fields[f] = text; }
    bool slidersChecked() const override { return sliders; }
    void clearSliders() override { sliders = false; }
    bool autoCleanChecked() const override { return autoClean; }
    void clearAutoClean() override { autoClean = false; }
    int32_t listCount(PenList list) const override {
        // Same entry counts as the parameter window: 13 pen modes, 111 pen styles and 8 patterns.
        return std::array{13, 111, 8}[static_cast<size_t>(list)];
    }
    int32_t listIndex(PenList list) const override { return selected[static_cast<int>(list)]; }
    void selectListEntry(PenList list, int32_t position) override {
        selected[static_cast<int>(list)] = position;
        selections.emplace_back(list, position);
        // The pen style reaction: positions from 6 on enable the pattern list and Ink, lower
        // positions disable both.
        if (list == PenList::Penstyle) patternOn = position >= 6;
    }
    bool patternEnabled() const override { return patternOn; }
    bool inkEnabled() const override { return patternOn; }
    void setInkColour(Rgb colour) override { ink = colour; }
    void setOptionBox(OptionBox box, bool checked) override {
        // Only Flower and AltPower are tracked; other boxes are ignored.
        if (box == OptionBox::Flower) boxes.Flower = checked;
        if (box == OptionBox::AltPower) boxes.AltPower = checked;
    }
    Rgb drawingBackColor() const override { return background; }
    void Clean() override { ++cleans; }
};

struct Loaded {
    Form form;
    ProgramState state;
    Boxes boxes;
    void apply(const std::vector<LoadAction>& actions) {
        applyLoadActions(actions, form, state, boxes);
    }
};

// Pen mode 13 and -1 are out of range. Pen style 3 is already selected, so it is not reselected.
// Pattern 5 and ink 0x10 are taken because patternOn starts true. Pen style 2 disables them, so
// pattern 6 and ink 0x20 are dropped. After pen style 7, pattern 8 is out of range, pattern 7 is
// taken, and ink ends at 0x30.
TEST(ParameterForm, ListsTakeOnlyPositionsTheyHaveAndPatternAndInkFollowThePenStyle) {
    Loaded l;
    l.form.selected[1] = 3;
    l.apply({SelectEntry{PenList::PenMode, 13}, SelectEntry{PenList::PenMode, -1},
             SelectEntry{PenList::Penstyle, 3},  // already selected: no reaction
             SelectEntry{PenList::Pattern, 5}, SetInkColour{0x10},
             SelectEntry{PenList::Penstyle, 2}, SelectEntry{PenList::Pattern, 6},
             SetInkColour{0x20}, SelectEntry{PenList::Penstyle, 7},
             SelectEntry{PenList::Pattern, 8}, SelectEntry{PenList::Pattern, 7}, SetInkColour{0x30},
             SelectEntry{PenList::PenMode, 12}});
    const std::vector<std::pair<PenList, int32_t>> expected = {{PenList::Pattern, 5},
                                                               {PenList::Penstyle, 2},
                                                               {PenList::Penstyle, 7},
                                                               {PenList::Pattern, 7},
                                                               {PenList::PenMode, 12}};
    EXPECT_EQ(l.form.selections, expected);
    EXPECT_EQ(l.form.ink, 0x30);
}

TEST(ParameterForm, LoadCheckAsksOnlyForCheckedTextsWhileTheBoxesAreChecked) {
    Loaded l;
    l.form.sliders = true;
    l.form.autoClean = true;
    // The first Auto Clean question is answered No and the second Yes.
    l.boxes.answers = {platform::Answer::No, platform::Answer::Yes};
    l.apply({PutFieldText{Field::VortaX, "1<2", false},  // unchecked: no question
             PutFieldText{Field::AmplitudeX, "1/2", true},
             PutFieldText{Field::FrequencyX, "1<2", true},  // No: Auto Clean stays
             PutFieldText{Field::AmplitudeY, "3<4", true},  // Yes: cleared
             PutFieldText{Field::FrequencyY, "5<6", true}});
    const std::string title(kLoadingTitle);
    const Boxes::Shown sliders{std::string(kSlidersMessage), platform::Buttons::Ok, title};
    const Boxes::Shown question{std::string(kAutoCleanQuestion), platform::Buttons::YesNo, title};
    // The sliders message appears once because the first conflict clears the box. Two questions
    // follow: No keeps Auto Clean, Yes clears it, and after that FrequencyY asks nothing.
    EXPECT_EQ(l.boxes.shown, (std::vector<Boxes::Shown>{sliders, question, question}));
    EXPECT_FALSE(l.form.sliders);
    EXPECT_FALSE(l.form.autoClean);
    EXPECT_EQ(l.form.fields[Field::VortaX], "1<2");
    EXPECT_EQ(l.form.fields[Field::FrequencyY], "5<6");
}

TEST(ParameterForm, SettingsBackgroundBoxesAndNote) {
    Loaded l;
    // The stored and drawn backgrounds already match, so the SyncBackground below must not clean.
    l.state.run.BackgroundColour = 0x777777;
    l.form.background = 0x777777;
    l.apply({StoreSetting{Setting::CurrentColour, 0x123}, StoreSetting{Setting::GreenEffect, 9},
             StoreSetting{Setting::YFac3, 0.5}, SyncBackground{std::nullopt},
             SetOptionBox{OptionBox::Flower, true}, ShowNote{"Press Draw"}});
    EXPECT_EQ(l.state.run.CurrentColour, 0x123);
    EXPECT_EQ(l.state.colour.Green.Effect, 9);
    EXPECT_EQ(l.state.twist.YFac[2], 0.5f);
    EXPECT_EQ(l.form.cleans, 0);  // the background is in place already
    EXPECT_TRUE(l.form.boxes.Flower);
    ASSERT_EQ(l.boxes.shown.size(), 1u);
    EXPECT_EQ(l.boxes.shown[0].text, "Press Draw");
    // A note is shown with an empty title.
    EXPECT_EQ(l.boxes.shown[0].title, "");

    // Another background colour cleans, and so does a drawing window that lacks the colour.
    l.apply({SyncBackground{0x123456}});
    EXPECT_EQ(l.state.run.BackgroundColour, 0x123456);
    EXPECT_EQ(l.form.cleans, 1);
    l.form.background = 0x123456;
    // The drawing window now has the stored colour, so no clean follows.
    l.apply({SyncBackground{std::nullopt}});
    EXPECT_EQ(l.form.cleans, 1);
    l.form.background = 1;
    // The window's colour differs from the stored one, so loading cleans again.
    l.apply({SyncBackground{std::nullopt}});
    EXPECT_EQ(l.form.cleans, 2);
}

}  // namespace
}  // namespace curvana::files
