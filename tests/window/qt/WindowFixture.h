#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

#include "QtPrinters.h"
#include "entry/RegionalFormat.h"
#include "window/qt/Form1Window.h"

namespace orvanne::testing {

// German-style dates (14.03.2024), so the tests do not depend on the machine's locale.
inline RegionalFormat DottedRegion() {
    return RegionalFormat("dd.MM.yy", "HH:mm", "HH:mm:ss t", "AM", "PM");
}

// A shown, active window with its own empty settings folder.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        window = std::make_unique<Form1Window>(DottedRegion());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override { window.reset(); }

    QWindow* Handle() const { return window->windowHandle(); }
    bool Running() const { return window->Handlers().Counter().State().isRunning; }
    QString SettingsText() const {
        QFile file(config_.filePath(QStringLiteral("orvanne/Orvanne.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Input as it arrives from the display: through the window's QWindow, where the focus
    // checks run. (QTest's widget overloads hand events straight to the widget.)
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Handle(), key, modifiers);
    }
    void ClickOn(const QWidget* element) {
        QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier, element->geometry().center());
    }
    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClick(Handle(), c.toLatin1());
    }

    QTemporaryDir config_;
    std::unique_ptr<Form1Window> window;
};

}  // namespace orvanne::testing
