#include "QtDialogs.h"

#include "clases/print/Printers.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QDir>
#include <algorithm>
#include <QPushButton>
#include <QStyle>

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
    {Dialogs::TryAgain, QMessageBox::Retry},
    {Dialogs::Continue, QMessageBox::Ignore},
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

namespace {

// Icons and type names from a file's kind and name alone. Qt's own provider asks the MIME
// database, which reads the first bytes of a file whose name says nothing (a database
// file, its -wal and -shm); closing that descriptor drops every POSIX lock the process
// holds on the file, SQLite's included, and another workstation could then take the
// database from under the program.
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override {
        return QApplication::style()->standardIcon(type == Folder || type == Drive ? QStyle::SP_DirIcon
                                                                                    : QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Carpeta");
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.isDefault() ? QStringLiteral("Archivo") : mime.comment();
    }
};

// Every file dialog of the program: Qt's own dialog (a platform dialog may probe files
// the same way, out of our reach) with the provider above and no custom folder icons.
void prepare(QFileDialog& d) {
    static NameOnlyIcons icons;
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    d.setIconProvider(&icons);
}

QString run(QFileDialog& d) {
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

}  // namespace

QString QtDialogs::openFile(const QString& title, const QString& folder, const QString& filter) {
    return openFileLabelled(title, folder, filter, {});
}

QString QtDialogs::saveFile(const QString& title, const QString& suggested, const QString& filter) {
    QFileDialog d(QApplication::activeWindow(), title, suggested, filter);
    prepare(d);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    return run(d);
}

QString QtDialogs::chooseFolder(const QString& title, const QString& folder) {
    return chooseFolderLabelled(title, folder, {});
}

namespace {

QString runLabelled(QFileDialog& d, const Dialogs::FileLabels& labels) {
    if (!labels.prompt.isEmpty()) d.setLabelText(QFileDialog::FileName, labels.prompt);
    if (!labels.accept.isEmpty()) d.setLabelText(QFileDialog::Accept, labels.accept);
    return run(d);
}

}  // namespace

QString QtDialogs::openFileLabelled(const QString& title, const QString& folder, const QString& filter,
                                    const FileLabels& labels) {
    QFileDialog d(QApplication::activeWindow(), title, folder, filter);
    prepare(d);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    return runLabelled(d, labels);
}

QString QtDialogs::chooseFolderLabelled(const QString& title, const QString& folder, const FileLabels& labels) {
    QFileDialog d(QApplication::activeWindow(), title, folder);
    prepare(d);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    return runLabelled(d, labels);
}

QString QtDialogs::saveFileLabelled(const QString& title, const QString& suggested, const QString& filter,
                                    const FileLabels& labels) {
    QFileDialog d(QApplication::activeWindow(), title, suggested, filter);
    prepare(d);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    return runLabelled(d, labels);
}

QString QtDialogs::choosePrinter(const QString& title, const QString& proposed) {
    const QStringList names = printers::available();
    if (names.isEmpty()) {   // no queue, and the print folder cannot be written
        show({QStringLiteral("No hay Impresoras Definidas en el Sistema"), QStringLiteral("Mensaje del sistema"), Icon::Stop, Ok, Ok});
        return {};
    }
    QString label = QStringLiteral("Impresora:");
    if (names.contains(printers::pdfFile()))
        label = QStringLiteral("Impresora (\"%1\" guarda cada documento en %2):")
                    .arg(printers::pdfFile(), QDir::toNativeSeparators(printers::pdfFolder()));
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgimpresora"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(names.contains(proposed) ? proposed : printers::preferred());
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}
