// Reads date texts as the date field of the window does under the locale of the environment
// (the region made by ReadSystemRegion, the check when the focus leaves the field, then the
// conversion a start makes) and says for each whether it names the expected day. Not a test:
// region-counts.sh runs it under every installed locale and counts the answers.
//
//   orvanne_region_counts 2027-03-14=TEXT [...]  →  one line a text: right, other DATE, refused
#include <cstdio>
#include <string>
#include <string_view>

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
    return 0;
}
