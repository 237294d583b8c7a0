#include <gtest/gtest.h>

#include <ostream>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>

#include "QtPrinters.h"

namespace {

// Qt reads the locale from the environment once per process, so each locale is tried in a
// process of its own.
QStringList ShownUnder(const QString& lcAll, const QString& lcTime, const QString& lang) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", lcAll}, std::pair{"LC_TIME", lcTime}, std::pair{"LANG", lang}}) {
        if (value.isEmpty()) {
            env.remove(QString::fromLatin1(name));
        } else {
            env.insert(QString::fromLatin1(name), value);
        }
    }
    env.remove(QStringLiteral("LANGUAGE"));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ORVANNE_REGION_PROBE), {});
    if (!probe.waitForFinished(30000)) return {};
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct RegionRow {
    const char* name;
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    const char* dateField;
    const char* clockLabel;
    const char* timeField;
};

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
                  "18:30"}),
    [](const ::testing::TestParamInfo<RegionRow>& info) { return std::string(info.param.name); });

}  // namespace
