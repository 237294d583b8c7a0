// The endings a user does not choose: a signal from a logout, a terminal or a service
// manager, and the application quitting under the window. Each must run the window's close
// handler, which saves the entries.
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "window/qt/Form1Window.h"
#include "window/qt/SignalCloser.h"

namespace orvanne {
namespace {

namespace fs = std::filesystem;

class CountingWindow final : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

class SignalCloses : public ::testing::TestWithParam<int> {};

TEST_P(SignalCloses, TheWindowTheNormalWayOnTheEventThread) {
    const int signal = GetParam();
    CountingWindow window;
    window.show();
    {
        SignalCloser closer(window);
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_EQ(window.closes, 0) << "the window was touched inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.closes > 0; }, 5000));
        EXPECT_EQ(window.closes, 1);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(closer.LastSignal(), signal);
    }
    // Gone with the closer: the signal means what it meant before.
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloses, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

// The real window with its settings file in a private config folder.
class RealWindow : public ::testing::Test {
protected:
    RealWindow() : root_(MakeRoot()) { ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1); }
    ~RealWindow() override {
        ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    static fs::path MakeRoot() {
        std::string pattern = (fs::temp_directory_path() / "orvanne-closer-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }
    std::string SettingsText() const {
        std::ifstream in(root_ / "orvanne" / "Orvanne.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static RegionalFormat Iso() { return RegionalFormat{}; }

    fs::path root_;
};

TEST_F(RealWindow, ASignalSavesWhatWasTyped) {
    Form1Window window(Iso());
    SignalCloser closer(window);
    window.show();
    window.Text1[0]->setText(QStringLiteral("2031-07-04"));
    window.Text1[1]->setText(QStringLiteral("06:45"));
    ::raise(SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_EQ(SettingsText(), "[General]\nDay=2031-07-04\nTime=06:45\n");
}

TEST_F(RealWindow, TheApplicationEndingUnderTheWindowSavesWhatWasTyped) {
    Form1Window window(Iso());
    SignalCloser closer(window);
    window.show();
    window.Text1[0]->setText(QStringLiteral("2031-07-04"));
    window.Text1[1]->setText(QStringLiteral("06:45"));
    // exit() ends the event loop without asking any window to close, as a session
    // manager's "die" may.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(SettingsText(), "[General]\nDay=2031-07-04\nTime=06:45\n");
}

}  // namespace
}  // namespace orvanne

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
