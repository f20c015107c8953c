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

#include <fcntl.h>
#include <sys/wait.h>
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

// The locks this process holds on each of `paths`, as another process finds them: a
// child asks the kernel (F_GETLK) whether it could write-lock the whole file, and reports
// the lock in its way ("path kind start length", the holder being this process) or
// nothing. Asking from a child, and not reading /proc/locks, sees exactly what another
// workstation's program would meet, whatever other processes the machine runs.
QStringList locksOn(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths) {
        const QByteArray name = QFile::encodeName(p);
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return {QStringLiteral("pipe failed")};
        const pid_t child = ::fork();
        if (child == 0) {
            // Only async-signal-safe calls between fork and _exit.
            ::close(pipeFds[0]);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            const int fd = ::open(name.constData(), O_RDWR);
            const bool asked = fd >= 0 && ::fcntl(fd, F_GETLK, &fl) == 0;
            if (!asked) fl.l_type = F_UNLCK;
            (void)!::write(pipeFds[1], &fl, sizeof fl);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        struct flock fl {};
        const bool read = child > 0 && ::read(pipeFds[0], &fl, sizeof fl) == sizeof fl;
        ::close(pipeFds[0]);
        if (child > 0) ::waitpid(child, nullptr, 0);
        if (!read || fl.l_type == F_UNLCK) continue;
        const QString holder = fl.l_pid == ::getpid() ? QString() : QStringLiteral(" held by ") + QString::number(fl.l_pid);
        out << (QFileInfo(p).fileName() + (fl.l_type == F_RDLCK ? QStringLiteral(" READ ") : QStringLiteral(" WRITE ")) +
                QString::number(fl.l_start) + u' ' + QString::number(fl.l_len) + holder);
    }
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
    EXPECT_EQ(locksOn(files).join(QStringLiteral("; ")).toStdString(), before.join(QStringLiteral("; ")).toStdString());
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO zzcompartida VALUES ('dos')")));
}

}  // namespace
