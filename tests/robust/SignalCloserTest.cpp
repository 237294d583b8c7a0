// The endings a user does not choose: a signal from a logout, a terminal or a service
// manager, the window destroyed by another client, and the application quitting under the
// window. Each must run the window's close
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
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include <xcb/xcb.h>

#include "FileHelpers.h"
#include "settings/IniText.h"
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

// Any client can send a DestroyNotify for any window (SendEvent sets the event's top bit).
// Such an event says nothing about the window, which lives on: only the X server's own
// DestroyNotify ends the program. The real event is in EndingSaves below.
TEST(ForgedDestroyNotify, LeavesTheWindowOpen) {
    CountingWindow window;
    window.show();
    SignalCloser closer(window);
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY | 0x80;
    event.event = event.window = static_cast<xcb_window_t>(window.winId());
    closer.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    // A close would be queued, so it would run here.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
}

// The real window with its settings file in a private config folder.
class RealWindow : public ::testing::Test {
protected:
    RealWindow() : root_(temp_.Path()) { ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1); }
    ~RealWindow() override { ::unsetenv("XDG_CONFIG_HOME"); }
    std::string SettingsText() const {
        std::ifstream in(root_ / "orvanne" / "Orvanne.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static RegionalFormat Iso() { return RegionalFormat{}; }

    testing::TemporaryFolder temp_{"orvanne-closer"};
    fs::path root_;
};

// How the program can end without the user closing its window.
struct Ending {
    const char* name;
    std::function<void(SignalCloser&, QWidget&)> begin;
};
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndingSaves : public RealWindow, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingSaves, WhatWasTypedAndEndsTheEventLoop) {
    Form1Window window(Iso());
    SignalCloser closer(window);
    window.show();
    window.Text1[EntryField::Date]->setText(QStringLiteral("2031-07-04"));
    window.Text1[EntryField::Time]->setText(QStringLiteral("06:45"));
    GetParam().begin(closer, window);
    // A program that failed to end would wait here for good; this ends it with a failure.
    QTimer::singleShot(30000, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    const IniText saved(SettingsText());
    EXPECT_EQ(saved.Value("General", "Day"), "2031-07-04");
    EXPECT_EQ(saved.Value("General", "Time"), "06:45");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingSaves,
    ::testing::Values(Ending{"Sigterm", [](SignalCloser&, QWidget&) { ::raise(SIGTERM); }},
                      // exit() ends the event loop without asking any window to close, as a session
                      // manager's "die" may.
                      Ending{"ApplicationExit",
                             [](SignalCloser&, QWidget&) {
                                 QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                             }},
                      // Another X client destroys the window (xdotool windowclose): the X server
                      // tells us with a DestroyNotify, which is all Qt's X11 layer hands on.
                      Ending{"WindowDestroyedByAnotherClient",
                             [](SignalCloser& closer, QWidget& window) {
                                 xcb_destroy_notify_event_t event{};
                                 event.response_type = XCB_DESTROY_NOTIFY;
                                 event.event = event.window =
                                     static_cast<xcb_window_t>(window.winId());
                                 closer.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanne

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
