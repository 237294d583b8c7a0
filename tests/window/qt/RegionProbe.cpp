// Prints what the window would show for 14 March 2024, 18:30:05 under the locale of the
// environment it is started in, one text a line: date field, clock label, time field.
#include <cstdio>

#include "entry/DateText.h"
#include "window/qt/SystemRegion.h"

int main() {
    const orvanne::RegionalFormat region = orvanne::ReadSystemRegion();
    const orvanne::CivilDate date{2024, 3, 14};
    std::printf("%s\n%s\n%s\n", orvanne::ShortDateText(date, region).c_str(),
                orvanne::ClockText(date, {18, 30, 5}, region).c_str(),
                orvanne::FormatHhMm("18:30", region).c_str());
    return 0;
}
