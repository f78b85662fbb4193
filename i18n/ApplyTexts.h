#pragma once

#include <string>
#include <utility>
#include <vector>

#include "i18n/TextTable.h"
#include "model/ModeTable.h"

// Every control that takes a text from the table, in the order the texts are applied.
enum class TextTarget {
    MainTitle, Ende2, Sprache1, ausBedienteilauslesen1, anBedienteilsenden1, KlonenF61,
    Displaytextebearbeiten1, Standardwerteanzeigen1, Info1, Label3, GridHeaderNumber,
    GridHeaderName, ComRadioGroup1, GroupBox1, Label2, GroupBox2, StaticText2, StaticText3,
    StaticText4, StaticText5, StaticText6, StaticText1, StaticText11, Label1,
    DialogTitle, DialogGroupBox2, DialogStaticText1, DialogStaticText3, DialogStaticText4,
    DialogGroupBox1, DialogStaticText5, DialogStaticText2, DialogStaticText7, DialogStaticText8,
    DialogStaticText9, DialogCancelBtn,
    InfoTitle, HintSwitchA, HintSwitchB,
};

using AppliedTexts = std::vector<std::pair<TextTarget, std::string>>;

// The texts ApplyTexts puts into the windows: legend lines 2 to 5 begin with
// DisplayTexts 0..3, the Info title ends with the program's file name.
AppliedTexts TextsToApply(const TextTable& texts, const DisplayTexts& displayTexts,
                          const std::string& programFileName);
