#pragma once
// The resignation letters without widgets: the resigned members, the stored sender
// (aspacartas), the zone names of a member's address code, the rows of the printed and of
// the merged letters, the letter body, and where the merge's data file and templates are.
#include "db/Cursor.h"
#include "office/MailMergeData.h"

#include <QDate>
#include <QHash>
#include <QString>

class Connection;

namespace members::resignation {

// The zone names of geografia read once per run: met_zonageo joins the names of each
// level of a zone code (a root of four characters and three more per level) with ", ".
class ZoneNames {
public:
    bool load(Connection& c);   // false when the read failed
    QString met_zonageo(const QString& code) const;
    // One geografia row, as load() reads it.
    void add(const QString& code, const QString& detalle) { m_names.insert(code.trimmed(), detalle.mid(4).trimmed()); }

private:
    QHash<QString, QString> m_names;   // code -> name (detalle from its fifth character)
};

// What the user typed, taken when a button is pressed.
struct LetterValues {
    bool allMembers = true;      // "Todos los"; false: "Solo un" with memberId
    QString memberId;
    int format = 1;              // "Formato 1" or "Formato 2"
    QString session;             // txtsesion
    QString emission;            // txtfechaemi
    QString meetingDate;         // txtfechas1 as day/month/year, empty when none
    QString deliveryDate;        // txtfechas2
    QString senderName, senderPosition;
};

class ResignationLetters {
public:
    explicit ResignationLetters(Connection& c) : m_c(c) {}

    // Cur_Renuncias0191: every resigned member with detalle (id, two blanks, name), by id.
    bool readResigned(Cursor* out);
    // Cur_Carta_0191: the sender's name and position; *exists when the row is there.
    bool readSender(Cursor* out, bool* exists);
    // Updates the row, or inserts it when there is none (then *exists becomes true).
    bool storeSender(const QString& name, const QString& position, bool* exists);

    // CurFinales of the printed letters: cidasociad, cnombreaso, czonageogr, cdireccaso.
    static Cursor printedRows(const Cursor& resigned, const LetterValues& v, const ZoneNames& zones);
    // CurFinales of the merged letters: the twelve merge fields in their order.
    static Cursor mergedRows(const Cursor& resigned, const LetterValues& v, const ZoneNames& zones, const QString& company);
    static QStringList mergeFields();
    // The data file of the merged letters for those rows.
    static MailMergeData mergeData(const Cursor& CurFinales);

    // "San Jose, 7 de Diciembre de 2026".
    static QString emissionDate(const QDate& workingDate);
    // The five paragraphs of the printed letters, each opened by a TAB and ended by a
    // line feed, the last after an empty line.
    static QString letterBody(const QString& company);
    // The name's three fixed parts, each trimmed on the right, joined by single blanks.
    static QString fixedName(const QString& cnombreaso);
    static QString layoutFor(int format) { return format == 2 ? QStringLiteral("asrecaten1") : QStringLiteral("asrecatren"); }
    static QString templateFor(int format) {
        return format == 2 ? QStringLiteral("planrenuncia2.dot") : QStringLiteral("planrenuncia.dot");
    }

private:
    Connection& m_c;
};

}  // namespace members::resignation

namespace members::resignation {

// Where the merged letters go: the data file datos.txt in the print folder
// (geparamgen.crutaimpre) of a hosted installation, or in the folder of letter templates
// otherwise; the template inside the folder of letter templates. The folder must exist;
// nothing else in it is touched.
struct MergeFiles {
    QString dataFile;
    QString templateFile;
    QString message;   // why not, when one of them is empty
    QString title = QStringLiteral("Mensaje del sistema");
};
MergeFiles mergeFiles(Connection& c, int format);

}  // namespace members::resignation
