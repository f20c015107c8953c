#pragma once
// met_asociados: the members of a statement run. The filter panel (SelectionFilters)
// becomes one statement over the members table and its catalogues, built only from the
// selection's own tables (SelectionColumns) with every value bound; its rows become
// cur0158, one row per member: the checked columns in check-box order under their titles'
// names, then the anchor's columns, insti, divis, depto and subdepto. Texts are cut to
// their widths and dates written as day/month/year here, so both engines give the same
// rows.
//
// Refused before anything is read: an identification list with an empty item or an id
// longer than a member id, a date pair whose second date lies before its first and an age
// pair whose second age is below its first.
#include "SelectionFilters.h"

#include "db/Cursor.h"
#include "db/SqlFilter.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace statements {

struct SelectionContext {
    Installation installation;
    QDate workingDate;   // vpbdfechahoy: the year the age filter counts from
    QDate serverDate;    // vpbdfechahoy0502: the server's date when the screen opened
    QString screen = QStringLiteral("defrestcue");
    // The signed-in installation, the working date and the server's date.
    static SelectionContext current();
};

// The ids of an identification list, read strictly: ids separated by commas, blanks
// around each trimmed. An empty item or one longer than a member id is refused with its
// position (1 for the first).
struct IdList {
    QStringList ids;
    QString refusal;
};
IdList readIdList(const QString& text);

// The refusal of a date pair or of an age pair whose second value lies before its first,
// for the screen to show when the pair closes; empty when the pair is in order or either
// date is empty. `caption` is the check box's.
QString datePairRefusal(const QString& caption, const QDate& from, const QDate& to);
QString agePairRefusal(int from, int to);

struct SelectionStatement {
    QString sql;
    Params params;
    QString refusal;   // why nothing is read; empty when the statement stands
};

struct SelectionResult {
    bool ok = false;
    QString message;      // the refusal or the failure, as the user reads it
    Cursor cur0158;
    QString comentario;   // vpbc_comentario: the trimmed comment
};

class MemberSelection {
public:
    MemberSelection(Connection& c, SelectionContext context);

    SelectionStatement statementFor(const SelectionFilters& f) const;
    // The statement run into cur0158. A failure is recorded in the error log and told
    // with the engine's text under our line.
    SelectionResult select(const SelectionFilters& f) const;

private:
    Connection& m_conn;
    SelectionContext m_ctx;
};

}  // namespace statements
