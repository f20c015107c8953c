// The resignation letters screen asfrcatren: its set-up refusal, the zone names, the
// printed letters of both formats, and the merged letters' data file with the stored
// sender.
#include "ResignationFixture.h"
#include "ScreenTestHelpers.h"

#include "MenuLaunch.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/ScreenHost.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/resignation/DocumentMerge.h"
#include "formas/members/resignation/ResignationLetters.h"
#include "formas/members/resignation/asfrcatren.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace members::resignation;

// Shows how a zone code is cut into levels: the first 7 characters name the province, 10 the
// canton and 13 the district, and the names are joined with commas. The four digits in front of a
// stored name are dropped and its trailing blanks trimmed, so "0002Escazú  " gives "Escazú".
TEST(ResignationZoneNames, OneNamePerLevel) {
    ZoneNames zones;
    zones.add(QStringLiteral("CR01001"), QStringLiteral("0001San José"));
    zones.add(QStringLiteral("CR01001002"), QStringLiteral("0002Escazú  "));
    zones.add(QStringLiteral("CR01001002003"), QStringLiteral("0003San Rafael"));
    zones.add(QStringLiteral("CR01009"), QStringLiteral("0009Cartago"));
    // The canton CR01009001 is left out on purpose: its place stays empty between the commas, so
    // the district is not taken for a canton. A code shorter than 7 characters, such as "CR01",
    // reaches no level and gives an empty text.
    zones.add(QStringLiteral("CR01009001003"), QStringLiteral("0003Oriental"));
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("CR01001002003"), QStringLiteral("San José, Escazú, San Rafael")},
        {QStringLiteral("CR01001"), QStringLiteral("San José")},
        {QStringLiteral("CR01009001003"), QStringLiteral("Cartago, , Oriental")},   // a missing canton
        {QStringLiteral("CR01001002003  "), QStringLiteral("San José, Escazú, San Rafael")},
        {QStringLiteral("CR01"), QString()},
        {QString(), QString()},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(zones.met_zonageo(code), text) << code.toStdString();
}

// Runs the screen with two resigned members, its own folders and a recorder in place of the word
// processor. Each test gets a fresh fixture, so files and recorded calls do not pass from one test
// to the next.
class ResignationLettersTest : public ResignationScreenFixture<asfrcatren> {
protected:
    PdfRecorder reports;
    QTemporaryDir templates, printFolder;
    // Two entries for each call of the opener, the template and then the data file, so a size of 2
    // means one call.
    QStringList opened;

    void SetUp() override {
        ResignationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbc_nomempresa = QStringLiteral("Asociación Solidaria Velnor");
        // The company's template folder becomes the temporary one; the merged run looks for its
        // templates there and, when not hosted, writes datos.txt beside them.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE gecompania SET crutaplant = ?"), {templates.path()}));
        // Empty files are enough: the opener is replaced below, so the templates have to exist but
        // nothing reads them.
        for (const char* name : {"planrenuncia.dot", "planrenuncia2.dot"}) {
            QFile f(QDir(templates.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The tests change this table with UPDATE, which succeeds without changing anything when
        // there is no row, so one must be there first.
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM geparamgen")).toInt() == 0)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geparamgen (crutaimpre) VALUES ('')")));
        insert(QStringLiteral("geografia"), {{"codigo", "CR01001"}, {"detalle", "0001San José"}});
        insert(QStringLiteral("geografia"), {{"codigo", "CR01001002"}, {"detalle", "0002Escazú"}});
        insert(QStringLiteral("geografia"), {{"codigo", "CR01001002003"}, {"detalle", "0003San Rafael"}});
        // The quotes and trailing blanks in this name exercise the quoting and trimming of the
        // data file; the member 050 below has no zone and gives an empty zone field.
        resigned(QStringLiteral("100"), QStringLiteral("Ana Lucía \"Lucy\" Mora  "), QStringLiteral("CR01001002003"));
        resigned(QStringLiteral("050"), QStringLiteral("Pedro Castro"), QString());
        // The lambda keeps a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        setDocumentOpener([this](const QString& t, const QString& d) {
            opened << t << d;
            return true;
        });
    }
    void TearDown() override {
        setDocumentOpener({});
        closeAllScreens();
        ResignationTest::TearDown();
    }
    // Adds the member only when missing, since the seed already holds 100, then marks him as
    // resigned. The identity is rewritten too: "1-100" from the seed becomes "1-0100", the form
    // the data file is compared with.
    void resigned(const QString& id, const QString& full, const QString& zone) {
        if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM asmaestras WHERE cidasociad = ?"), {id}).toInt() == 0)
            addMember(id, QStringLiteral("E1"));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = 'R', cnombrecom = ?, czonageogr = ?,"
                                               " ccedulasoc = ? WHERE cidasociad = ?"),
                                {full, zone, QStringLiteral("1-0%1").arg(id), id}));
    }
    // Null when the screen refuses to open, which the callers assert on. The window is activated
    // because the helpers below type with real keys.
    asfrcatren* launch() {
        if (!open("asfrcatren", {1, 2, 3, 4, 5, 6})) return nullptr;
        activate();
        return screen;
    }
    void typeInto(const char* name, const QString& text) {
        auto* box = get<QLineEdit>(name);
        box->setFocus(Qt::OtherFocusReason);
        // Selects what the box holds, so the typed text replaces it instead of being added to it;
        // the Tab at the end leaves the box as a user would.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // "Solo un" chosen with the keyboard.
    void chooseOnlyOne() {
        QRadioButton* only = get<optiongroupqx>("Optiongroup1")->option(2);
        only->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(only, Qt::Key_Space);
    }
    // A file that cannot be opened gives empty bytes, so it shows up as a failed comparison in the
    // caller.
    QByteArray dataFile(const QString& folder) {
        QFile f(QDir(folder).filePath(QStringLiteral("datos.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(ResignationLettersTest, WithoutResignedMembersTheScreenDoesNotOpen) {
    // Clears the status of both members, leaving the screen nobody to write to.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = ''")));
    EXPECT_FALSE(launch());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No hay ningun  Asociado  con Status de Renuncias"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Validando..."));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
}

TEST_P(ResignationLettersTest, PrintedLettersInBothFormatsAndTheStoredSender) {
    ASSERT_TRUE(launch());
    // Taken from the program's working date, not the computer's clock; the fixed date below pins
    // the wording, with no leading zero in the day.
    const QString emission = ResignationLetters::emissionDate(globals().vpbdfechahoy);
    EXPECT_EQ(get<txttexcarc>("txtfechaemi")->value(), emission);
    EXPECT_EQ(ResignationLetters::emissionDate(QDate(2026, 9, 7)), QStringLiteral("San Jose, 7 de Setiembre de 2026"));
    EXPECT_EQ(get<txttexcarc>("txtnombrede")->value(), QString()) << "no sender kept yet";
    EXPECT_FALSE(get<cmbingrsql>("cmbasociado")->isEnabled());
    typeInto("txtnombrede", QStringLiteral("Marta Vargas"));
    typeInto("txtpuesto", QStringLiteral("Gerente"));
    saveScreenshot(screen, QStringLiteral("asfrcatren"));
    QTest::mouseClick(get<botonimpresora>("Botonimpresora1"), Qt::LeftButton);
    ASSERT_EQ(reports.layouts.join(u',').toLower(), QStringLiteral("asrecatren")) << reports.error.toStdString();
    EXPECT_EQ(reports.rows.rowCount(), 2);
    // 050 was inserted after 100, so finding it first proves a sort and not the order of
    // insertion.
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("cidasociad")).toString(), QStringLiteral("050")) << "in member-id order";
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains(emission));
    // The printed letter takes the name from cnombreaso, whose parts are padded to 12 characters,
    // and closes the gaps. The merged letters take cnombrecom instead.
    for (const char* part : {"MORA SOLANO ANA LUCIA", "San José, Escazú, San Rafael", "Marta Vargas", "Gerente",
                             "Asociación Solidaria Velnor", "tres meses"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Las Cartas de Renuncias se han Emitido Correctamente"));
    EXPECT_EQ(dialogs.last().defaultButton, int(Dialogs::No));
    EXPECT_EQ(rows(QStringLiteral("aspacartas"), QStringLiteral("crenunode, crenupuest")), QStringLiteral("Marta Vargas/Gerente"));

    // "Solo un" with the second format; the sender row is updated, not added.
    chooseOnlyOne();
    auto* member = get<cmbingrsql>("cmbasociado");
    EXPECT_TRUE(member->isEnabled());
    member->setValue(QStringLiteral("100"));
    get<cmbingrsql>("cmbformatren")->setValue(2);
    // Only the post is typed again; the sender's name stays in its box from the first run.
    typeInto("txtpuesto", QStringLiteral("Gerente General"));
    typeInto("txtsesion", QStringLiteral("45"));
    QTest::mouseClick(get<botonimpresora>("Botonimpresora1"), Qt::LeftButton);
    ASSERT_EQ(reports.lastLayout().toLower(), QStringLiteral("asrecaten1")) << reports.error.toStdString();
    EXPECT_EQ(reports.rows.rowCount(), 1);
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Sesión número 45"))) << reports.lastText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("aspacartas"), QStringLiteral("crenupuest")), QStringLiteral("Gerente General"));
    // Still one row after two runs with different posts: the second run updated the row that the
    // first one added.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM aspacartas")).toInt(), 1);
    EXPECT_EQ(get<txttexcarc>("txtsesion")->value(), QString()) << "the meeting number is cleared after printing";
}

TEST_P(ResignationLettersTest, MergedLettersWriteTheDataFileAndOpenTheTemplate) {
    // A sender row kept from before: its name and post must fill the boxes on opening, and
    // cnombpara, which this screen does not show, must survive the save.
    insert(QStringLiteral("aspacartas"), {{"crenunode", "Marta Vargas"}, {"crenupuest", "Gerente"}, {"cnombpara", "otra"}});
    ASSERT_TRUE(launch());
    EXPECT_EQ(get<txttexcarc>("txtnombrede")->value(), QStringLiteral("Marta Vargas"));
    typeInto("txtsesion", QStringLiteral("45"));
    auto* meeting = get<txtfechas>("txtfechas1");
    meeting->setDate(QDate(2026, 12, 15));
    QTest::mouseClick(get<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("planrenuncia.dot"));
    EXPECT_EQ(opened[1], QDir(templates.path()).filePath(QStringLiteral("datos.txt")));
    // Every field is quoted, a quote inside a field is doubled, lines end in CRLF and accented
    // letters are single Latin-1 bytes. The literal is split after \xED because the "a" that
    // follows is a hexadecimal digit and would be read as part of the escape. EMISSION stands for
    // the emission date, put in below.
    const QByteArray expected =
        "\"CIDASOCIAD\",\"CNOMBREASO\",\"CCEDULASOC\",\"VLCC_SESION\",\"VPBC_FECHA\",\"VPBC_FECHASEC\",\"VPBC_FECHACK\","
        "\"VPBC_DEPA\",\"VPBC_PUES\",\"VPBC_EMPRESA\",\"VPBC_ZONAGEOGAR\",\"VPBC_CDIRECCASO\"\r\n"
        "\"050\",\"Pedro Castro\",\"1-0050\",\"45\",\"EMISSION\",\"15/12/2026\",\"\","
        "\"Marta Vargas\",\"Gerente\",\"Asociaci\xF3n Solidaria Velnor\",\"\",\"Barrio Escalante\"\r\n"
        "\"100\",\"Ana Luc\xED" "a \"\"Lucy\"\" Mora\",\"1-0100\",\"45\",\"EMISSION\",\"15/12/2026\",\"\","
        "\"Marta Vargas\",\"Gerente\",\"Asociaci\xF3n Solidaria Velnor\",\"San Jos\xE9, Escaz\xFA, San Rafael\",\"Barrio Escalante\"\r\n";
    EXPECT_EQ(dataFile(templates.path()).toStdString(),
              QByteArray(expected).replace("EMISSION", ResignationLetters::emissionDate(globals().vpbdfechahoy).toLatin1()).toStdString());
    EXPECT_EQ(rows(QStringLiteral("gebitacora WHERE caccioneje = '12'"), QStringLiteral("cformasist")), QStringLiteral("asfrcatren"));
    EXPECT_EQ(get<txttexcarc>("txtsesion")->value(), QStringLiteral("45")) << "kept after a merged run";
    EXPECT_EQ(rows(QStringLiteral("aspacartas"), QStringLiteral("cnombpara")), QStringLiteral("otra")) << "the row is updated";

    // A second run with one member replaces the file.
    chooseOnlyOne();
    get<cmbingrsql>("cmbasociado")->setValue(QStringLiteral("050"));
    QTest::mouseClick(get<QPushButton>("Command1"), Qt::LeftButton);
    // The heading and one member make two line ends; the first run's file had three, and appending
    // would have given five.
    EXPECT_EQ(dataFile(templates.path()).count("\r\n"), 2);

    // Hosted: the data file goes to the print folder, which must exist.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geparamgen SET ceslanubec = 'S', crutaimpre = ?"), {printFolder.path()}));
    // The list still holds the entries of the two earlier runs; emptied, its size and index 1
    // speak of this run alone.
    opened.clear();
    QTest::mouseClick(get<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QDir(printFolder.path()).filePath(QStringLiteral("datos.txt")));
    // Nothing else is left in the print folder, neither a copy of the template nor a working file.
    EXPECT_EQ(QDir(printFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("datos.txt")});
}

TEST_P(ResignationLettersTest, MergeFailuresAreTold) {
    ASSERT_TRUE(launch());
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString textStart;
    };
    // The cases share one screen and build on each other, so their order matters.
    const std::vector<Case> cases = {
        {"the print folder does not exist",
         [this] {
             ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geparamgen SET ceslanubec = 'S', crutaimpre = ?"),
                                     {printFolder.filePath(QStringLiteral("nowhere"))}));
         },
         QStringLiteral("No existe la carpeta donde se escriben los datos de las cartas")},
        {"the template is missing",
         [this] {
             // Turns hosting off again; otherwise the missing print folder of the case before
             // would still stop the run.
             ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geparamgen SET ceslanubec = 'N'")));
             ASSERT_TRUE(QFile::remove(QDir(templates.path()).filePath(QStringLiteral("planrenuncia.dot"))));
         },
         QStringLiteral("No se encontró la plantilla planrenuncia.dot")},
        {"the word processor does not start",
         [this] {
             // The first format's template was removed by the case before, so the second format,
             // whose template still exists, is needed to get as far as the opener.
             get<cmbingrsql>("cmbformatren")->setValue(2);
             setDocumentOpener([](const QString&, const QString&) { return false; });
         },
         QStringLiteral("No se pudo abrir la plantilla")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Emptied after the preparation, so the one dialog counted below comes from this click.
        dialogs.clear();
        opened.clear();
        QTest::mouseClick(get<QPushButton>("Command1"), Qt::LeftButton);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_TRUE(dialogs.last().text.startsWith(c.textStart)) << dialogs.last().text.toStdString();
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
}

// TEST_P bodies run only once their suite is instantiated with parameters; the plain TEST of the
// zone names needs no database and no entry here.
VELNOR_DB_TEST_SUITE(ResignationLettersTest);
