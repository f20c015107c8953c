// Whether a file can be written at a path: folders and files, existing or not, and the
// spreadsheet form; the check leaves nothing behind.
#include "services/FileCheck.h"
#include "support/FileFailures.h"
#include "support/HostilePaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

TEST(FileCheck, WritablePathsAndTheirReasons) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    QFile existing(folder + "/cartas.txt");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("contenido");
    existing.close();
    const struct { QString path; bool spreadsheet; bool ok; const char* reason; } cases[] = {
        {folder, false, true, nullptr},                           // a folder: a file inside it
        {folder + "/nuevo.txt", false, true, nullptr},            // a file that can be created
        {folder + "/cartas.txt", false, true, nullptr},           // an existing file, untouched
        {folder + "/reporte", true, true, nullptr},               // the workbook reporte.xlsx
        {"", false, false, "No se indicó la ruta"},
        {"   ", true, false, "No se indicó la ruta"},
        {folder + "/falta/nuevo.txt", false, false, "no existe"},
        {folder + "/falta/reporte", true, false, "no existe"},
    };
    for (const auto& c : cases) {
        const QString reason = validararchivo(c.path, c.spreadsheet);
        EXPECT_EQ(reason.isEmpty(), c.ok) << c.path.toStdString() << ": " << reason.toStdString();
        if (c.reason) {
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"cartas.txt"}) << "nothing left behind";
    QFile back(folder + "/cartas.txt");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "contenido");

    // A folder its owner may not write into, checked by him (run as root, by the clerk in
    // a child: the superuser may write anywhere).
    QDir(folder).mkdir("cerrada");
    QFile::setPermissions(folder + "/cerrada", QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& p : {folder, folder + "/cerrada"})
        filefailures::chownPath(p, filefailures::clerk().uid, filefailures::clerk().gid);
    const QString closed = filefailures::asClerk([&] { return validararchivo(folder + "/cerrada", false); });
    EXPECT_TRUE(closed.startsWith("No se puede escribir en la carpeta")) << closed.toStdString();
    QFile::setPermissions(folder + "/cerrada", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A link at the path is refused whatever it points to: through a dangling link the probe
// used to create the link's target outside the folder, then remove the link and leave the
// file. Nothing appears outside, the links stay, an existing target keeps its bytes.
TEST(FileCheck, NeverFollowsALink) {
    HostilePaths p(QStringLiteral(".txt"));
    ASSERT_TRUE(QFile::link(p.outside(), p.folder() + "/carpeta"));
    const struct { QString path; bool spreadsheet; } cases[] = {
        {p.folder() + "/gone.txt", false},       // dangling: would create outside/missing.txt
        {p.folder() + "/out.txt", false},        // to outside/secret.txt
        {p.folder() + "/gone", true},            // the workbook's own name a dangling link
        {p.folder() + "/carpeta", false},        // to the outside folder
    };
    ASSERT_TRUE(QFile::link(p.outside() + "/missing.xlsx", p.folder() + "/gone.xlsx"));
    p.before = p.listing();
    for (const auto& c : cases) {
        const QString reason = validararchivo(c.path, c.spreadsheet);
        EXPECT_TRUE(reason.contains("enlace simbólico")) << c.path.toStdString() << ": " << reason.toStdString();
    }
    EXPECT_TRUE(p.untouched()) << p.listing().join("\n").toStdString();
    for (const char* link : {"/gone.txt", "/out.txt", "/gone.xlsx", "/carpeta"})
        EXPECT_TRUE(QFileInfo(p.folder() + link).isSymLink()) << link;
    // A real file and folder beside them still pass.
    EXPECT_EQ(validararchivo(p.folder(), false), QString());
    EXPECT_EQ(validararchivo(p.folder() + "/nuevo.txt", false), QString());
    EXPECT_FALSE(QFileInfo::exists(p.folder() + "/nuevo.txt"));
}

}  // namespace
