// qtlabel: the toolkit floor. The least a Qt Widgets window can be while it shows a label
// updated by a one-second timer. With --line-edit it also holds a focused line edit, whose
// blinking cursor is the usual hidden cost of a form with an entry field. With --timer-only
// the timer fires every second and changes nothing: the cost of Qt's event loop alone, to
// set beside the cost of a label repainted once a second.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool withLineEdit = argc > 1 && std::strcmp(argv[1], "--line-edit") == 0;
    const bool timerOnly = argc > 1 && std::strcmp(argv[1], "--timer-only") == 0;

    QWidget window;
    window.setWindowTitle(withLineEdit ? "qtlabel-lineedit" : "qtlabel");
    auto* layout = new QVBoxLayout(&window);
    QLineEdit* edit = nullptr;
    if (withLineEdit) {
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
    }
    auto* label = new QLabel(QTime::currentTime().toString("HH:mm:ss"), &window);
    layout->addWidget(label);

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, label, [label, timerOnly] {
        if (!timerOnly) label->setText(QTime::currentTime().toString("HH:mm:ss"));
    });
    timer.start(1000);

    window.show();
    if (edit) edit->setFocus();
    return app.exec();
}
