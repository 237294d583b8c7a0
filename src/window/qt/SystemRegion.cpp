#include "SystemRegion.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <ctime>
#include <string_view>
#include <vector>

namespace orvanne {

namespace {

using detail::NamedNumber;
using detail::RegionTexts;

// The locale name the date and time formats are taken from.
std::string TimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return value.toStdString();
    }
    return "C";
}

// A system locale's LC_TIME, open while the region is read.
class SystemLocale {
public:
    explicit SystemLocale(const std::string& name)
        : locale_(name.empty() ? nullptr
                               : newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), nullptr)) {
        if (locale_ == nullptr) return;
        const std::string_view codeset = nl_langinfo_l(CODESET, locale_);
        if (codeset != "UTF-8") converter_ = iconv_open("UTF-8", std::string(codeset).c_str());
    }
    ~SystemLocale() {
        if (converter_ != kNoConverter) iconv_close(converter_);
        if (locale_ != nullptr) freelocale(locale_);
    }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

    bool Valid() const { return locale_ != nullptr; }

    // An item of the locale, in UTF-8; empty when it cannot be converted.
    std::string Item(nl_item item) const { return Utf8(nl_langinfo_l(item, locale_)); }

    // What strftime writes for 14 March of the year with `format`.
    std::string Written(const char* format, int year = 2027) const {
        std::tm day{};
        day.tm_year = year - 1900;
        day.tm_mon = 2;
        day.tm_mday = 14;
        day.tm_wday = 0;
        std::array<char, 256> buffer{};
        const std::size_t length = strftime_l(buffer.data(), buffer.size(), format, &day, locale_);
        return Utf8(std::string(buffer.data(), length));
    }

private:
    static inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT

    std::string Utf8(std::string text) const {
        if (converter_ == kNoConverter || text.empty()) return text;
        std::string out(text.size() * 4 + 4, '\0');
        char* in = text.data();
        std::size_t inLeft = text.size();
        char* to = out.data();
        std::size_t outLeft = out.size();
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
            return {};
        out.resize(out.size() - outLeft);
        return out;
    }

    locale_t locale_;
    iconv_t converter_ = kNoConverter;
};

// A name as written and in the other cases a user may type it.
void AddName(std::vector<NamedNumber>& names, int value, const QString& name) {
    if (name.isEmpty()) return;
    for (const QString& form :
         {name, name.toLower(), name.left(1).toUpper() + name.mid(1).toLower()}) {
        names.push_back({value, form.toStdString()});
    }
}

// The C and POSIX locales of the system (C.UTF-8 too).
bool IsSystemC(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

void AddQtSide(const QLocale& locale, RegionTexts& texts) {
    // Qt's C locale writes its short date with a month name ("d MMM yyyy") and its short
    // time with seconds: the C locale keeps the ISO patterns, and a locale Qt does not know
    // (quz_PE) takes the system's short date alone.
    if (locale.language() == QLocale::C) return;
    texts.shortDate = locale.dateFormat(QLocale::ShortFormat).toStdString();
    texts.longDate = locale.dateFormat(QLocale::LongFormat).toStdString();
    texts.time = locale.timeFormat(QLocale::ShortFormat).toStdString();
    texts.timeWithSeconds = locale.timeFormat(QLocale::LongFormat).toStdString();
    texts.am = locale.amText().toStdString();
    texts.pm = locale.pmText().toStdString();
    for (int month = 1; month <= 12; ++month) {
        for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            AddName(texts.monthNames, month, locale.monthName(month, format));
            AddName(texts.monthNames, month, locale.standaloneMonthName(month, format));
        }
    }
    for (int day = 1; day <= 7; ++day) {  // Qt counts from Monday
        for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            AddName(texts.weekdayNames, day % 7, locale.dayName(day, format));
        }
    }
}

void AddSystemSide(const std::string& name, RegionTexts& texts) {
    const SystemLocale system(name);
    if (!system.Valid()) return;
    texts.systemDate = system.Item(D_FMT);
    const auto addName = [](std::vector<NamedNumber>& names, int value, const std::string& text) {
        AddName(names, value, QString::fromStdString(text));
    };
    for (int month = 0; month < 12; ++month) {
        for (const nl_item first : {MON_1, ABMON_1, ALTMON_1, _NL_ABALTMON_1}) {
            addName(texts.monthNames, month + 1, system.Item(first + month));
        }
    }
    for (int day = 0; day < 7; ++day) {  // DAY_1 is Sunday
        for (const nl_item first : {DAY_1, ABDAY_1}) {
            addName(texts.weekdayNames, day, system.Item(first + day));
        }
    }
    // Numbers in words (lzh_TW writes 2027 as 廿廿七): 0..99 as %Oy writes them.
    if (!system.Item(ALT_DIGITS).empty()) {
        for (int number = 0; number < 100; ++number) {
            texts.altNumbers.push_back(system.Written("%Oy", 2000 + number));
        }
    }
    texts.otherAm.push_back(system.Item(AM_STR));
    texts.otherPm.push_back(system.Item(PM_STR));
    // The Buddhist era of th_TH and lo_LA: %x writes the era's year.
    const std::string_view format = texts.systemDate;
    if (format.find("%E") != std::string_view::npos) {
        const std::string year = system.Written("%Ey");
        bool digits = !year.empty() && year.size() <= 4;
        for (char c : year) digits = digits && c >= '0' && c <= '9';
        if (digits && std::stoi(year) > 2027) texts.eraYearOffset = std::stoi(year) - 2027;
        texts.eraName = system.Written("%EC");
    }
}

}  // namespace

RegionalFormat RegionFrom(const QLocale& locale, const std::string& systemLocale) {
    RegionTexts texts;
    if (locale.language() == QLocale::C && !IsSystemC(systemLocale)) texts.shortDate.clear();
    AddQtSide(locale, texts);
    AddSystemSide(systemLocale, texts);
    return RegionalFormat(texts);
}

RegionalFormat ReadSystemRegion() {
    const std::string name = TimeLocaleName();
    const QLocale named(QString::fromStdString(name));
    return RegionFrom(named.language() == QLocale::C ? named : QLocale::system(), name);
}

}  // namespace orvanne
