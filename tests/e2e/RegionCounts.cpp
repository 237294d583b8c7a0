// Reads date texts as the date field of the window does under the locale of the environment
// (the region made by ReadSystemRegion, the check when the focus leaves the field, then the
// conversion a start makes) and says for each whether it names the expected day. Not a test:
// region-counts.sh runs it under every installed locale and counts the answers.
//
//   orvanne_region_counts 2027-03-14=TEXT [...]  →  one line a text: right, other DATE, refused;
//   then whether the field's own text and its tooltip's form read back, with both.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "entry/DateText.h"
#include "window/qt/SystemRegion.h"

int main(int argc, char** argv) {
    const orvanne::RegionalFormat region = orvanne::ReadSystemRegion();
    const orvanne::CivilDate today{2026, 12, 13};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto equals = argument.find('=');
        if (equals != 10) return 2;
        const orvanne::CivilDate expected{std::stoi(std::string(argument.substr(0, 4))),
                                          std::stoi(std::string(argument.substr(5, 2))),
                                          std::stoi(std::string(argument.substr(8, 2)))};
        const auto checked =
            orvanne::ValidateEntry(orvanne::EntryField::Date, argument.substr(equals + 1), region);
        const auto date =
            checked.invalid ? std::nullopt : orvanne::TargetDate(checked.text, today, region);
        if (!date) {
            std::printf("refused\n");
        } else if (*date == expected) {
            std::printf("right\n");
        } else {
            std::printf("other %04d-%02d-%02d\n", date->year, date->month, date->day);
        }
    }
    // Then what the field writes and what its tooltip shows, filled in with 14 March 2027:
    // both must read back as that day.
    const orvanne::CivilDate march{2027, 3, 14};
    std::string form = orvanne::DateToolTip(region).substr(std::string_view("Enter Date ").size());
    for (const auto& [field, value] :
         {std::pair{"YYYY", "2027"}, std::pair{"MM", "03"}, std::pair{"DD", "14"}}) {
        const auto at = form.find(field);
        if (at != std::string::npos) form.replace(at, std::string_view(field).size(), value);
    }
    bool good = true;
    for (const std::string& text : {orvanne::ShortDateText(march, region), form}) {
        const auto checked = orvanne::ValidateEntry(orvanne::EntryField::Date, text, region);
        good =
            good && !checked.invalid && orvanne::TargetDate(checked.text, today, region) == march;
    }
    std::printf("%s %s | %s\n", good ? "forms-read-back" : "forms-bad",
                orvanne::ShortDateText(march, region).c_str(),
                orvanne::DateToolTip(region).c_str());
    return 0;
}
