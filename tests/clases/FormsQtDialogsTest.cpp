// The widget Dialogs: the message box carries the asked text, title, icon, buttons and
// default button, and answers with the button pressed.
#include "FileDialogBrowse.h"

#include "clases/QtDialogs.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// Runs `inspect` on the box once it is up, then presses `press` (or closes it).
void whenBoxShows(std::function<void(QMessageBox*)> inspect, QMessageBox::StandardButton press) {
    QTimer::singleShot(0, [inspect, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(box);
        if (press == QMessageBox::NoButton) box->reject();
        else box->button(press)->click();
    });
}

TEST(FormsQtDialogsTest, MessageBoxCarriesTheMessageAndAnswersTheButton) {
    QtDialogs dialogs;
    const struct {
        Dialogs::Message message;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {{"Está seguro que desea Borrar los datos", "Atención", Dialogs::Icon::Question, Dialogs::OkCancel,
          Dialogs::Cancel},
         QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Ok, Dialogs::Ok},
        {{"No posee derecho de buscar", "Mensaje de Derechos de Usuario", Dialogs::Icon::Stop, Dialogs::Ok, Dialogs::Ok},
         QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, Dialogs::Ok},
        {{"¿Continuar?", "Mensaje", Dialogs::Icon::Exclamation, Dialogs::YesNo, Dialogs::No},
         QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes, Dialogs::Yes},
        // Closing the box answers Cancel.
        {{"Texto", "Título", Dialogs::Icon::Information, Dialogs::YesNoCancel, Dialogs::Yes},
         QMessageBox::Information, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         QMessageBox::NoButton, Dialogs::Cancel},
    };
    for (const auto& c : cases) {
        whenBoxShows(
            [&](QMessageBox* box) {
                EXPECT_EQ(box->text(), c.message.text);
                EXPECT_EQ(box->windowTitle(), c.message.title);
                EXPECT_EQ(box->icon(), c.icon);
                EXPECT_EQ(box->standardButtons(), c.buttons);
                EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.defaultButton));
            },
            c.press);
        EXPECT_EQ(dialogs.show(c.message), c.answer) << c.message.text.toStdString();
    }
}

// The file and folder dialogs show the prompt and the accept caption asked for.
TEST(FormsQtDialogsTest, FileDialogsShowTheirLabels) {
    QtDialogs dialogs;
    QStringList seen;
    auto inspect = [&seen] {
        QTimer::singleShot(0, [&seen] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            seen << d->windowTitle() << d->labelText(QFileDialog::FileName) << d->labelText(QFileDialog::Accept);
            d->reject();
        });
    };
    inspect();
    EXPECT_EQ(dialogs.openFileLabelled("Seleccionar una Plantilla", QDir::tempPath(), "Plantillas (*.dot)",
                                       {"Ruta de la Garantía:", "Seleccionar"}),
              QString());
    inspect();
    EXPECT_EQ(dialogs.chooseFolderLabelled("Seleccionar Directorio", QDir::tempPath(), {"Seleccionar Directorio:", {}}),
              QString());
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen.mid(0, 3), QStringList({"Seleccionar una Plantilla", "Ruta de la Garantía:", "Seleccionar"}));
    EXPECT_EQ(seen.mid(3, 2), QStringList({"Seleccionar Directorio", "Seleccionar Directorio:"}));
}

// The POSIX locks this process holds on the files of `paths` (by inode), as the kernel
// lists them: "inode kind start end" per lock, sorted.
QStringList locksOn(const QStringList& paths) {
    QStringList inodes;
    for (const QString& p : paths) {
        struct stat st {};
        if (::stat(QFile::encodeName(p).constData(), &st) == 0) inodes << QString::number(st.st_ino);
    }
    QFile f(QStringLiteral("/proc/locks"));
    QStringList out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QString pid = QString::number(::getpid());
    for (const QByteArray& line : f.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
        const QStringList parts = QString::fromLatin1(line).simplified().split(u' ');
        if (parts.size() < 8 || parts[1] != QStringLiteral("POSIX") || parts[4] != pid) continue;
        const QString inode = parts[5].section(u':', 2);
        if (inodes.contains(inode)) out << (inode + u' ' + parts[3] + u' ' + parts[6] + u' ' + parts[7]);
    }
    out.sort();
    return out;
}

// SQLite keeps its locks while a file dialog lists the database's folder: any descriptor
// the process opens on the database (or its -wal and -shm) and closes drops every lock
// SQLite holds on it, and another workstation would then take the file from under the
// program. The dialog finds icons and types from the names alone.
TEST(FormsQtDialogsTest, FileDialogListingTheDatabaseFolderKeepsSqlitesLocks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("velnor.db"));
    QString error;
    auto c = Connection::open(path, &error);
    ASSERT_TRUE(c) << error.toStdString();
    ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE zzcompartida (cquien VARCHAR(10))")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO zzcompartida VALUES ('uno')")));
    const QStringList files = {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    const QStringList before = locksOn(files);
    ASSERT_FALSE(before.isEmpty()) << "SQLite holds no lock to keep";

    QtDialogs dialogs;
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        listed = filedialog::browseAndAnswer(d, dir.path(), {});
    });
    EXPECT_EQ(dialogs.saveFile(QStringLiteral("Guardar reporte como"), QDir::home().filePath(QStringLiteral("informe.pdf")),
                               QStringLiteral("Archivos PDF (*.pdf)")),
              QString());
    EXPECT_TRUE(listed);
    EXPECT_EQ(locksOn(files), before);
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO zzcompartida VALUES ('dos')")));
}

}  // namespace
