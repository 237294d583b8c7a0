/*
 * Checks what the window shows under the locale settings of a system. It runs the region probe in
 * a child process with chosen LC_ALL, LC_TIME and LANG values and compares the probe's three
 * printed lines with each row's expected date field, clock label and time field. For each
 * installed system locale, it writes two dates in the locale's own short form with strftime_l's %x
 * and checks that the region built for that locale reads them back as the dates meant. The first
 * suite needs the probe's path in ORVANNE_REGION_PROBE at build time; the second skips any locale
 * that newlocale cannot load.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <array>
#include <ctime>
#include <string>
#include <utility>

#include <locale.h>

#include <QLocale>

#include "QtPrinters.h"
#include "entry/DateText.h"
#include "window/qt/SystemRegion.h"

namespace {

// Qt reads the locale from the environment once per process, so each locale is tried in a
// process of its own.
QStringList ShownUnder(const QString& lcAll, const QString& lcTime, const QString& lang) {
    // Starting from the test's own environment keeps everything else the probe needs. An empty
    // value removes the variable instead of setting it empty, so the "Unset" row runs with none of
    // the three.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", lcAll}, std::pair{"LC_TIME", lcTime}, std::pair{"LANG", lang}}) {
        if (value.isEmpty()) {
            env.remove(QString::fromLatin1(name));
        } else {
            env.insert(QString::fromLatin1(name), value);
        }
    }
    // LANGUAGE is removed as well, so that only the three chosen variables are left for the child
    // to read.
    env.remove(QStringLiteral("LANGUAGE"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ORVANNE_REGION_PROBE), {});
    // If the probe fails to start or runs longer than 30 seconds, the result is an empty list.
    // That fails the size check in the test instead of blocking the run.
    if (!probe.waitForFinished(30000)) return {};
    // SkipEmptyParts drops the empty piece after the final newline, so a complete run gives
    // exactly three entries.
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Each row has a unique name that also becomes the test's name. An empty locale string means the
// variable is unset. The three texts follow the probe's order of output.
struct RegionRow {
    const char* name;
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    const char* dateField;
    const char* clockLabel;
    const char* timeField;
};

// googletest uses this to print a row in failure messages instead of dumping its raw bytes.
void PrintTo(const RegionRow& row, std::ostream* out) {
    *out << row.name << " (LC_ALL=" << row.lcAll << " LC_TIME=" << row.lcTime
         << " LANG=" << row.lang << ')';
}

class SystemRegionTest : public ::testing::TestWithParam<RegionRow> {};

TEST_P(SystemRegionTest, ShowsTheRegionsDateClockAndTime) {
    const RegionRow& row = GetParam();
    const QStringList shown =
        ShownUnder(QString::fromLatin1(row.lcAll), QString::fromLatin1(row.lcTime),
                   QString::fromLatin1(row.lang));
    // This is an ASSERT so that a short or empty output stops here, before the indexing below.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].toStdString(), row.dateField);
    EXPECT_EQ(shown[1].toStdString(), row.clockLabel);
    EXPECT_EQ(shown[2].toStdString(), row.timeField);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SystemRegionTest,
    ::testing::Values(
        RegionRow{"German", "", "", "de_DE.UTF-8", "14.03.2024", "14.03.2024 18:30:05", "18:30"},
        RegionRow{"UnitedStates", "", "", "en_US.UTF-8", "3/14/2024", "3/14/2024 6:30:05 PM",
                  "18:30"},
        RegionRow{"Finnish", "", "", "fi_FI.UTF-8", "14.3.2024", "14.3.2024 18.30.05", "18.30"},
        RegionRow{"C", "", "", "C", "2024-03-14", "2024-03-14 18:30:05", "18:30"},
        RegionRow{"Posix", "", "", "POSIX", "2024-03-14", "2024-03-14 18:30:05", "18:30"},
        RegionRow{"Unset", "", "", "", "2024-03-14", "2024-03-14 18:30:05", "18:30"},
        // The date and time formats follow LC_ALL, then LC_TIME, then LANG.
        RegionRow{"LcTimeBeforeLang", "", "de_DE.UTF-8", "en_US.UTF-8", "14.03.2024",
                  "14.03.2024 18:30:05", "18:30"},
        RegionRow{"LcAllBeforeLcTime", "en_US.UTF-8", "de_DE.UTF-8", "C", "3/14/2024",
                  "3/14/2024 6:30:05 PM", "18:30"},
        RegionRow{"CUtf8LcTime", "", "C.UTF-8", "de_DE.UTF-8", "2024-03-14", "2024-03-14 18:30:05",
                  "18:30"},
        // Qt does not know quz_PE: the system's short date (%d/%m/%y) is written, with the
        // four-digit year.
        RegionRow{"OnlyTheSystemKnowsIt", "", "", "quz_PE.UTF-8", "14/03/2024",
                  "14/03/2024 18:30:05", "18:30"}),
    [](const ::testing::TestParamInfo<RegionRow>& info) { return std::string(info.param.name); });

// The installed locales (locales-all) read their own short date as `date +%x` writes it:
// 14 March and 3 April 2027, or 4 March where Qt writes the month first and the system the
// day (es_PR), as the field's own order reads a text that reads both ways.
struct SystemTextRow {
    const char* locale;
    bool orderConflict;
};

void PrintTo(const SystemTextRow& row, std::ostream* out) { *out << row.locale; }

class SystemTextTest : public ::testing::TestWithParam<SystemTextRow> {};

// strftime_l computes no fields and only formats the ones it is given. The weekday is therefore
// set by hand for locales whose %x names it: 14 March 2027 is a Sunday and 3 April 2027 a
// Saturday. This only holds for the two months used here, 3 and 4.
std::string SystemShortDate(locale_t locale, int month, int day) {
    std::tm date{};
    date.tm_year = 2027 - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_wday = month == 3 ? 0 : 6;  // a Sunday and a Saturday
    std::array<char, 256> text{};
    // A text that does not fit makes strftime_l return 0, which gives an empty string here.
    const std::size_t length = strftime_l(text.data(), text.size(), "%x", &date, locale);
    return std::string(text.data(), length);
}

TEST_P(SystemTextTest, ReadsItsOwnShortDate) {
    const SystemTextRow& row = GetParam();
    const locale_t system = newlocale(LC_ALL_MASK, row.locale, nullptr);
    if (system == nullptr) GTEST_SKIP() << row.locale << " is not installed (locales-all)";
    const std::string march = SystemShortDate(system, 3, 14);
    const std::string april = SystemShortDate(system, 4, 3);
    // The locale is freed before any assertion can leave the test early.
    freelocale(system);
    // Qt is given the name up to the first dot, so "fa_IR.UTF-8" becomes "fa_IR". The system keeps
    // the full name.
    const QString name = QString::fromLatin1(row.locale).section(u'.', 0, 0);
    const orvanne::RegionalFormat region = orvanne::RegionFrom(QLocale(name), row.locale);
    using orvanne::CivilDate;
    // Today lies shortly before both dates, in the year before them.
    const CivilDate today{2026, 12, 13};
    EXPECT_EQ(orvanne::TargetDate(march, today, region), (CivilDate{2027, 3, 14})) << march;
    // For a row with orderConflict, the April text reads both ways and is taken in the field's own
    // order, which gives 4 March.
    const CivilDate aprilMeant = row.orderConflict ? CivilDate{2027, 3, 4} : CivilDate{2027, 4, 3};
    EXPECT_EQ(orvanne::TargetDate(april, today, region), aprilMeant) << april;
    // The March text also passes the field's entry check, so it would not turn red.
    EXPECT_FALSE(orvanne::ValidateEntry(orvanne::EntryField::Date, march, region).invalid) << march;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SystemTextTest,
    ::testing::Values(SystemTextRow{"C.UTF-8", false}, SystemTextRow{"de_DE.UTF-8", false},
                      SystemTextRow{"fa_IR.UTF-8", false}, SystemTextRow{"he_IL.UTF-8", false},
                      SystemTextRow{"quz_PE.UTF-8", false}, SystemTextRow{"th_TH.UTF-8", false},
                      SystemTextRow{"lo_LA.UTF-8", false}, SystemTextRow{"es_PR.UTF-8", true},
                      SystemTextRow{"ar_EG.UTF-8", false}, SystemTextRow{"ja_JP.UTF-8", false},
                      SystemTextRow{"zh_CN.UTF-8", false}, SystemTextRow{"ko_KR.UTF-8", false},
                      SystemTextRow{"nb_NO.UTF-8", false}, SystemTextRow{"af_ZA.UTF-8", false},
                      SystemTextRow{"fo_FO.UTF-8", false}, SystemTextRow{"eu_ES.UTF-8", false},
                      SystemTextRow{"my_MM.UTF-8", false}, SystemTextRow{"dz_BT.UTF-8", false}),
    [](const ::testing::TestParamInfo<SystemTextRow>& info) {
        // Test names allow only letters, digits and underscores: "de_DE.UTF-8" becomes
        // "de_DE_UTF_8".
        std::string name = info.param.locale;
        for (char& c : name) {
            if (c == '.' || c == '-') c = '_';
        }
        return name;
    });

}  // namespace
