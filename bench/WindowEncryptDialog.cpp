#include "bench/WindowEncryptInputs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

// The window benchmark's yardstick for the encrypt button: a dialog whose button does only what the user sees of
// the command, writing the cipher text into a plain QPlainTextEdit and showing the completion message. The text is
// made once, before the window appears. Its button is at (10, 10), 100 x 30 pixels.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString text = windowencrypt::cipherText();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("bare encrypt"));
    auto* button = new QPushButton(QStringLiteral("加密"), &dialog);
    button->setGeometry(10, 10, 100, 30);
    auto* field = new QPlainTextEdit(&dialog);
    field->setGeometry(10, 50, 560, 300);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
        field->setPlainText(text);
        QMessageBox box(&dialog);
        box.setWindowTitle(QStringLiteral("Qirna Ruvi"));
        box.setText(QStringLiteral("加密己完成"));
        box.exec();
    });
    dialog.resize(580, 360);
    return dialog.exec();
}
