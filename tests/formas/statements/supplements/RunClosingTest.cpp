// The end of a run: formats 24 and 25 printed once as one report (read back from the PDF),
// the printing-house files closed, and the final message.
#include "../StatementsTestSupport.h"

#include "PdfRecorder.h"
#include "formas/statements/supplements/RunClosing.h"

using namespace statements;

namespace {

// Calls terminar_reportes with hand-made choices and looks at its effects: the layouts printed,
// the printing-house closes counted and the dialog shown at the end. Each test varies client,
// format and switches through a table, and hands over an empty Cursor where the collected rows do
// not matter. Recorder, counters and choices are built anew for each case, while dialogs belongs
// to the fixture and has to be cleared wherever its messages are counted.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Two members with two lines each, and a different tipo_a on every line; K and W are the ones a
// report may leave out. The amounts are the same in all four, so the descriptions tell which lines
// were printed.
Cursor collected() {
    Cursor c({s("cidasociad"), s("asociado"), s("operacion"), s("descripci"), s("principal"), s("saldo"), s("tipo_a")});
    const char* rows[][4] = {{"1", "OP1", "CREDITO VIVIENDA", "P"},
                             {"1", "001", "AHORRO NAVIDENO", "D"},
                             {"2", "", "DISPONIBLE GLOBAL", "K"},
                             {"2", "", "Fianza 1", "W"}};
    for (const auto& r : rows)
        c.append({Value(s(r[0])), Value(s(r[0])), Value(s(r[1])), Value(s(r[2])), Value(d("1500")), Value(d("250")),
                  Value(s(r[3]))});
    return c;
}

// Counts the calls, so that a file closed twice shows as 2 instead of passing.
struct Files : PrintingHouseFiles {
    int detail = 0, header = 0;
    void closeDetail() override { ++detail; }
    void closeHeader() override { ++header; }
};

// Everything not set here keeps the default of ClosingChoices; a test changes what it needs
// afterwards.
ClosingChoices choices(const char* client, int format) {
    ClosingChoices c;
    c.installation = Installation::fixed(s(client));
    c.format = format;
    return c;
}

class RunClosingTest : public StatementsTest {};

TEST_P(RunClosingTest, CollectedFormatsPrintedOnce) {
    struct Case {
        const char* client;
        int format;
        const char* layout;   // empty: no report
        bool everyLine;
    };
    // Format 24 leaves out K and W for client 000100 but prints them for 012200 and 017100; format
    // 25 prints all four lines even for 000100. Format 1 prints no report yet still ends with the
    // message.
    const Case cases[] = {
        {"000100", 24, "dereestc24", false},
        {"012200", 24, "dereestc24", true},
        {"017100", 24, "dereestc24", true},
        {"000100", 25, "dereestc25", true},
        {"000100", 1, "", false},
    };
    for (const Case& c : cases) {
        PdfRecorder reports;
        dialogs.clear();
        RunClosing(choices(c.client, c.format)).terminar_reportes(collected());
        const QString what = QString::fromLatin1(c.client) + QLatin1Char(' ') + QString::number(c.format);
        if (!*c.layout) {
            EXPECT_TRUE(reports.layouts.isEmpty()) << what.toStdString();
        } else {
            // One layout for rows of two members proves a single report. The assertion stops the
            // test on a mismatch, because the text read next comes from that report.
            ASSERT_EQ(reports.layouts, QStringList{s(c.layout)}) << what.toStdString() << reports.error.toStdString();
            const QString text = reports.lastText();
            EXPECT_TRUE(text.contains(s("CREDITO VIVIENDA"))) << what.toStdString();
            EXPECT_TRUE(text.contains(s("AHORRO NAVIDENO"))) << what.toStdString();
            EXPECT_TRUE(text.contains(s("1,500.00"))) << text.toStdString();
            EXPECT_EQ(text.contains(s("DISPONIBLE GLOBAL")), c.everyLine) << what.toStdString();
            EXPECT_EQ(text.contains(s("Fianza 1")), c.everyLine) << what.toStdString();
        }
        ASSERT_EQ(dialogs.count(), 1) << what.toStdString();
        EXPECT_EQ(dialogs.shown()[0].message.text, s("Proceso Finalizado satisfactoriamente"));
        EXPECT_EQ(dialogs.shown()[0].message.title, s("Emisión de Estados de Cuenta"));
    }
    // Nothing collected: no report.
    PdfRecorder reports;
    // The same client and format printed a report above when there were rows; with an empty Cursor
    // no layout is used at all.
    RunClosing(choices("000100", 24)).terminar_reportes(Cursor());
    EXPECT_TRUE(reports.layouts.isEmpty());
}

TEST_P(RunClosingTest, PrintingHouseFilesClosedOnce) {
    struct Case {
        int format;
        const char* caption;
        bool on;
        int detail, header;
    };
    // With printingHouse on, the detail file is closed in all three cases, while the header is
    // closed for 23 and 45 but not for 1. With it off neither is closed, although the files are
    // passed in.
    const Case cases[] = {{23, "ORTAMUVELA", true, 1, 1}, {45, "", true, 1, 1}, {1, "", true, 1, 0}, {45, "", false, 0, 0}};
    for (const Case& c : cases) {
        Files files;
        ClosingChoices ch = choices("018600", c.format);
        ch.formatCaption = s(c.caption);
        ch.printingHouse = c.on;
        RunClosing(ch, &files).terminar_reportes(Cursor());
        EXPECT_EQ(files.detail, c.detail) << c.format;
        EXPECT_EQ(files.header, c.header) << c.format;
    }
}

TEST_P(RunClosingTest, FinalMessageOfClient0004) {
    struct Case {
        const char* client;
        int format;
        bool capacity;
        const char* notSent;
        bool leftOut;
    };
    // Client 000400, format 29 or 30, capacityOnly and a list that is not empty are needed
    // together. Each of the last four rows breaks one of these and gets the ordinary ending.
    const Case cases[] = {
        {"000400", 29, true, "ANA PEREZ-LUIS MORA-", true},
        {"000400", 30, true, "ANA PEREZ-", true},
        {"000400", 29, true, "", false},
        {"000400", 29, false, "ANA PEREZ-", false},
        {"000400", 1, true, "ANA PEREZ-", false},
        {"000100", 29, true, "ANA PEREZ-", false},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        ClosingChoices ch = choices(c.client, c.format);
        ch.capacityOnly = c.capacity;
        ch.notSent = s(c.notSent);
        RunClosing(ch).terminar_reportes(Cursor());
        // The notice about members left out takes the place of the ordinary ending, so there is
        // one dialog either way.
        ASSERT_EQ(dialogs.count(), 1);
        const Dialogs::Message& m = dialogs.shown()[0].message;
        if (c.leftOut) {
            // The list is shown as it was handed over, closing dash included.
            EXPECT_EQ(m.text, s("No se enviaron por correo por capacidad de pago inferior a los 50,000.00 colones\n"
                                "los asociados ") + s(c.notSent));
            EXPECT_EQ(m.title, s("Mensaje del Sistema"));
            EXPECT_EQ(m.icon, Dialogs::Icon::Stop);
        } else {
            EXPECT_EQ(m.text, s("Proceso Finalizado satisfactoriamente")) << c.client << " " << c.format;
            EXPECT_EQ(m.icon, Dialogs::Icon::Information);
        }
    }
}

}  // namespace

VELNOR_DB_TEST_SUITE(RunClosingTest);
