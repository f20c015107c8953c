#pragma once
// The meeting-call letter: its twelve entered values kept in the single letters row
// (aspacartas, beside the resignation letters' sender and post, which it never touches),
// the nineteen letter values the layout and the merge read, and the merge data file
// "Datos.txt" (names and values quoted, a quote doubled, a line break as a blank, CRLF,
// Windows-1252).
#include "db/Connection.h"
#include "office/MailMergeData.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace members::listing {

// The twelve fields, in the order of the letter row's columns below.
struct LetterFields {
    QString para, de, lugar, otroLugar, asunto, departamento, fecha, telefono, hora, sesion, hecho, puesto;
};

struct LetterCompany {
    QString association;   // vpbc_nomempresa
    QString name;          // gecompania.cdetalle, as read
    QString slogan;        // gecompania.cslogancom, as read
    QDate workingDate;
};

class MeetingLetters {
public:
    explicit MeetingLetters(Connection& c) : m_c(c) {}

    // The letter row, when exactly one is kept; `mode` 1 then, otherwise 2.
    bool load(LetterFields* fields, int* mode);
    // The company row of gecompania.
    LetterCompany company(const QString& association, const QDate& workingDate);
    // The letter row set to the fields: updated when one is kept, inserted when none, in
    // one transaction. False with the reason (our line and the engine's).
    bool save(const LetterFields& f, QString* error);

    // The members whose display name is `name` (trimmed): their display names.
    bool findAddressee(const QString& name, QStringList* names);

    static QStringList mergeFields();
    // The nineteen values, in the order of mergeFields().
    static QStringList values(const LetterFields& f, const LetterCompany& company);
    static MailMergeData mergeData(const LetterFields& f, const LetterCompany& company);
    // `text` centred with blanks in 80 characters (the odd blank on the right).
    static QString centred(const QString& text);
    // The name's three fixed parts, each trimmed on the right, joined by single blanks.
    static QString displayName(const QString& cnombreaso);

private:
    Connection& m_c;
};

}  // namespace members::listing
