// The colour codes of collection procedures and the template picker: the six colours and
// what any other code paints, and templates accepted only inside the installation's
// folder, by their name there (a file outside, "..", a link out of the folder refused).
#include "ScriptedDialogs.h"

#include "clases/forms/ColourCodes.h"
#include "clases/forms/TemplatePicker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

// Checks two small helpers used by forms, the colour codes and the template picker. A colour code
// maps to an option from 1 to 6 and a colour, and anything else falls back to option 0 and black.
// The picker turns a chosen file into a name relative to the templates folder, and resolve() turns
// a stored name back into a full path; both give an empty string for what lies outside. choose()
// puts the file dialog in front of the same check, and the test scripts its answers.
TEST(ColourCodes, CodesNamesAndColours) {
    const struct { const char* code; int option; const char* name; QColor rgb; } cases[] = {
        {"1", 1, "Rojo", {255, 0, 0}},    {"2", 2, "Verde", {0, 128, 0}},     {"3", 3, "Azul", {0, 0, 255}},
        {"4", 4, "Gris", {128, 128, 128}}, {"5", 5, "Fucsia", {223, 0, 223}}, {"6", 6, "Naranja", {255, 128, 0}},
        {"0", 0, "", {0, 0, 0}},          {"7", 0, "", {0, 0, 0}},            {"", 0, "", {0, 0, 0}},
        {" 3 ", 3, "Azul", {0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(colourcodes::optionOf(c.code), c.option);
        EXPECT_EQ(colourcodes::colourOf(c.code), c.rgb);
        if (c.option > 0) {
            EXPECT_EQ(colourcodes::colours()[size_t(c.option - 1)].name, QString::fromLatin1(c.name));
            EXPECT_EQ(colourcodes::codeOfOption(c.option), QString::fromLatin1(c.code).trimmed());
        }
    }
    EXPECT_EQ(colourcodes::codeOfOption(0), "0");
    EXPECT_EQ(colourcodes::codeOfOption(7), "0");
    QWidget swatch;
    colourcodes::paintSwatch(&swatch, "5");
    EXPECT_EQ(swatch.palette().color(QPalette::Window), QColor(223, 0, 223));
}

TEST(TemplatePicker, OnlyInsideTheFolder) {
    QTemporaryDir root;
    const QString folder = root.filePath("plantillas");
    QDir().mkpath(folder + "/cobros");
    // The ASSERT inside needs a function returning void, and when it fails it leaves only this
    // lambda, not the test.
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(folder + "/aviso.dot");
    touch(folder + "/cobros/final.DOT");
    touch(root.filePath("fuera.dot"));
    // The link's own path is inside the folder but its target is not, so a check on the path's
    // text alone would accept it.
    QFile::link(root.filePath("fuera.dot"), folder + "/enlace.dot");
    // An empty expected name means refused. Accepted names keep the subfolder and the case of the
    // extension, as in cobros/final.DOT.
    const struct { QString chosen; QString name; } cases[] = {
        {folder + "/aviso.dot", "aviso.dot"},
        {folder + "/cobros/final.DOT", "cobros/final.DOT"},
        {folder + "/cobros/../aviso.dot", ""},   // ".." is refused even when it stays inside
        {root.filePath("fuera.dot"), ""},
        {folder + "/../fuera.dot", ""},
        {folder + "/enlace.dot", ""},
        {folder + "/no-existe.dot", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        EXPECT_EQ(TemplatePicker::insideName(folder, c.chosen), c.name);
    }
    // A stored name is opened only inside the folder.
    EXPECT_EQ(TemplatePicker::resolve(folder, "cobros/final.DOT"), QFileInfo(folder + "/cobros/final.DOT").canonicalFilePath());
    EXPECT_EQ(TemplatePicker::resolve(folder, "../fuera.dot"), "");
    EXPECT_EQ(TemplatePicker::resolve(folder, root.filePath("fuera.dot")), "");
    EXPECT_EQ(TemplatePicker::resolve(folder, ""), "");

    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    // Queues the file the next dialog will return; one answer serves one call to choose().
    dialogs.answerFile(folder + "/aviso.dot");
    auto choice = TemplatePicker::choose(folder);
    EXPECT_EQ(choice.kind, TemplatePicker::Choice::Accepted);
    EXPECT_EQ(choice.name, "aviso.dot");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].title, "Ruta del Documento:");
    EXPECT_EQ(dialogs.fileRequests()[0].start, folder);
    EXPECT_TRUE(dialogs.fileRequests()[0].filter.contains("*.DOT"));
    dialogs.answerFile(root.filePath("fuera.dot"));
    choice = TemplatePicker::choose(folder);
    EXPECT_EQ(choice.kind, TemplatePicker::Choice::Refused);
    EXPECT_EQ(dialogs.last().text, TemplatePicker::outsideMessage(folder));
    // No file is queued for this third call, so the dialog returns none: that counts as cancelled
    // and not as refused.
    EXPECT_EQ(TemplatePicker::choose(folder).kind, TemplatePicker::Choice::Cancelled);
}
