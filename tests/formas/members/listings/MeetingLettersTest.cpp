// The meeting-call letter: the data file byte by byte, and the letter row kept as one
// row on both engines (inserted once, then updated, the resignation columns untouched).
#include "../MembersTestSupport.h"

#include "formas/members/listings/MeetingLetters.h"

#include <QDate>

using namespace members::listing;

namespace {

// Adds nothing to its base but a suite name for the tests that need a database. The byte test
// needs none and goes by another name, since GoogleTest refuses TEST and TEST_P in one suite.
class MeetingLettersTest : public MembersTest {};
VELNOR_DB_TEST_SUITE(MeetingLettersTest);

// Filled by position, so the order is that of the members of LetterFields. The values carry the
// edge cases: blanks around the name, quotes in the subject and a line break in the facts.
LetterFields sample() {
    return {" Ana Mora ", "Junta", "Centro", "Sala 2", "Asamblea \"anual\"", "Gerencia", "15/04/2019", "2222-3333", "10:00",
            "12", "Luis\r\nRojas", "Presidente"};
}

TEST(MeetingLettersFile, DataFileByteByByte) {
    const LetterCompany company{"Coop Uno", "Compañía S.A. ", "Juntos €", QDate(2024, 6, 15)};
    const QByteArray bytes = MeetingLetters::mergeData(sample(), company).bytes();
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 3);   // two lines, each ended by CR LF
    // The bytes are Windows-1252: \xf1 is ñ here, and \x80 below is the euro sign, which Latin-1
    // lacks. Splitting at LF leaves the CR at the end of each line.
    EXPECT_EQ(lines[0], "\"VpbC_Para_0125\",\"VpbC_De_0125\",\"VpbC_Asunto_0125\",\"VpbC_Lugar_0125\",\"VpbC_Fecha_0125\","
                        "\"VpbC_Telefono_0125\",\"VpbC_Hora_0125\",\"VpbC_Dpto_0125\",\"VpbC_Lugar2_0125\",\"VpbC_Hecho_0125\","
                        "\"VpbC_Puesto_0125\",\"VpbC_Sesion_0125\",\"VpbC_SubTitu_0125\",\"VpbC_Titulo_0125\",\"VpbC_Empre_0125\","
                        "\"VpbC_empresa_0125\",\"VpbC_fechahoy_0125\",\"VpbC_a\xf1o_0125\",\"VpbC_subempresa_0125\"\r");
    // Centred texts fill 80 columns: 30 + 20 + 30 here, 27 + 26 + 27 for the next, whose closing
    // blank counts as text.
    const QByteArray title = QByteArray(30, ' ') + "CONVOCATORIA OFICIAL" + QByteArray(30, ' ');
    const QByteArray sub = QByteArray(27, ' ') + "LA COOPERATIVA DEL SECTOR " + QByteArray(27, ' ');
    const QByteArray empre = QByteArray(36, ' ') + "Coop Uno" + QByteArray(36, ' ');
    EXPECT_EQ(lines[1], "\"Ana Mora\",\"Junta\",\"Asamblea \"\"anual\"\"\",\"Centro\",\"15/04/2019\",\"2222-3333\",\"10:00\",\"Gerencia\","
                        "\"Sala 2\",\"Luis Rojas\",\"Presidente\",\"12\",\"" + sub + "\",\"" + title + "\",\"" + empre
                            + "\",\"Compa\xf1\xed" "a S.A. \",\"15/06/2024\",\"2024\",\"Juntos \x80\"\r");
    // An odd remainder goes to the right: 80 - 3 leaves 77, so 38 blanks come before the text and
    // 39 after it.
    EXPECT_EQ(MeetingLetters::centred("ABC").size(), 80);
    EXPECT_EQ(MeetingLetters::centred("ABC").indexOf('A'), 38);
    EXPECT_EQ(MeetingLetters::displayName("MORA                    ANA"), "MORA  ANA");
}

TEST_P(MeetingLettersTest, OneRowInsertedThenUpdated) {
    MeetingLetters letters(conn());
    LetterFields f;
    int mode = 0;
    // Without a row, load returns false and sets the mode to 2; once the row exists it returns
    // true with mode 1.
    EXPECT_FALSE(letters.load(&f, &mode));
    EXPECT_EQ(mode, 2);
    QString error;
    ASSERT_TRUE(letters.save(sample(), &error)) << error.toStdString();
    ASSERT_TRUE(conn().exec("UPDATE aspacartas SET crenunode = 'Gerencia', crenupuest = 'Gerente'"));
    LetterFields changed = sample();
    // The quote would end the SQL string if the text were pasted into the statement. It has to
    // come back below as plain text, with the row still there.
    changed.asunto = "x'); DELETE FROM aspacartas; --";
    ASSERT_TRUE(letters.save(changed, &error)) << error.toStdString();
    EXPECT_EQ(rows("aspacartas", "cnombpara,cnombasun,cfechacar,crenunode,crenupuest"),
              "Ana Mora/x'); DELETE FROM aspacartas; --/15/04/2019/Gerencia/Gerente");
    ASSERT_TRUE(letters.load(&f, &mode));
    EXPECT_EQ(mode, 1);
    // The stored text keeps its line break; only the merge file turns it into a blank.
    EXPECT_EQ(f.hecho, "Luis\r\nRojas");
    // A failed save is told and leaves the row as it was.
    ASSERT_TRUE(conn().exec("ALTER TABLE aspacartas RENAME TO aspacartas_gone"));
    EXPECT_FALSE(letters.save(sample(), &error));
    EXPECT_TRUE(error.startsWith("No se pudieron guardar los datos de la carta.")) << error.toStdString();
    ASSERT_TRUE(conn().exec("ALTER TABLE aspacartas_gone RENAME TO aspacartas"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM aspacartas").toInt(), 1);
}

TEST_P(MeetingLettersTest, AddresseeByDisplayName) {
    insert("asmaestras", {{"cidasociad", "1"}, {"cnombreaso", "MORA        SOLIS       ANA"}});
    insert("asmaestras", {{"cidasociad", "2"}, {"cnombreaso", "MORA                    ANA"}});
    MeetingLetters letters(conn());
    struct Case {
        const char* typed;
        const char* found;
    };
    // Blanks at the ends of the typed name are ignored, those inside count. The second member has
    // nothing between surname and first name, so his display name holds two blanks and "MORA ANA"
    // with one finds nobody. That is still a true return, with an empty list.
    const Case cases[] = {{" MORA SOLIS ANA ", "MORA SOLIS ANA"}, {"MORA  ANA", "MORA  ANA"}, {"MORA ANA", ""}, {"x' OR '1'='1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList names;
        ASSERT_TRUE(letters.findAddressee(c.typed, &names));
        EXPECT_EQ(names.join('|'), QString(c.found));
    }
}

}  // namespace
