#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(Dialogs::Icon i) {
    switch (i) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::Exclamation: return QMessageBox::Warning;
    case Dialogs::Icon::Stop: return QMessageBox::Critical;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    int ours;
    QMessageBox::StandardButton qt;
};
constexpr ButtonMap kButtons[] = {
    {Dialogs::Ok, QMessageBox::Ok},
    {Dialogs::Yes, QMessageBox::Yes},
    {Dialogs::No, QMessageBox::No},
    {Dialogs::Cancel, QMessageBox::Cancel},
};

}  // namespace

int QtDialogs::show(const Message& m) {
    QMessageBox box(iconOf(m.icon), m.title, m.text, QMessageBox::NoButton, QApplication::activeWindow());
    int buttons = m.buttons ? m.buttons : Ok;
    for (const auto& b : kButtons)
        if (buttons & b.ours) box.addButton(b.qt);
    for (const auto& b : kButtons)
        if ((buttons & b.ours) && m.defaultButton == b.ours) box.setDefaultButton(b.qt);
    // Closing the box answers Cancel when it has one, else No, else the only button.
    if (buttons & Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons & No) box.setEscapeButton(QMessageBox::No);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& b : kButtons)
        if ((buttons & b.ours) && clicked == box.button(b.qt)) return b.ours;
    return Cancel;
}

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString QtDialogs::saveFile(const QString& title, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggested, filter);
}

QString QtDialogs::chooseFolder(const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

namespace {

QString runLabelled(QFileDialog& d, const Dialogs::FileLabels& labels) {
    if (!labels.prompt.isEmpty()) d.setLabelText(QFileDialog::FileName, labels.prompt);
    if (!labels.accept.isEmpty()) d.setLabelText(QFileDialog::Accept, labels.accept);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

}  // namespace

QString QtDialogs::openFileLabelled(const QString& title, const QString& folder, const QString& filter,
                                    const FileLabels& labels) {
    QFileDialog d(QApplication::activeWindow(), title, folder, filter);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    return runLabelled(d, labels);
}

QString QtDialogs::chooseFolderLabelled(const QString& title, const QString& folder, const FileLabels& labels) {
    QFileDialog d(QApplication::activeWindow(), title, folder);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    return runLabelled(d, labels);
}
