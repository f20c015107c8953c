#pragma once
// Reading the member-parameters row into the screen's controls and writing them back,
// with no widget. Controls are named by the column they hold (MemberParamValues, the
// values the screen's FieldForm sets and reads: a tick "S" / "N", an option group's code,
// a list's code, a number box's number, a date, a text); the comment box holds
// ccomentari and stands for ccomentar2 too.
//
//   MemberParamReader reader(list, formats);
//   ... met_actuobjssql: MemberParamView v = reader.read(grp->row()); bind(v.values);
//   MemberParamWriter writer(list, formats);
//   ... met_actusentsql: s.vpbc_updattabla = writer.changed(grp->row(), shown, consecutiveOpen);
//
// The save writes only the listed columns whose value differs from the row as loaded, so
// a column that another screen or process wrote meanwhile (the statement's comments, the
// default employer of client 0094) keeps what it wrote unless this user changed it too;
// the liquidation number is written only while its box was open.
#include "MemberParamColumnList.h"
#include "StatementFormats.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "db/Cursor.h"

#include <QHash>
#include <QString>
#include <vector>

class MemberParamValues {
public:
    void set(const QString& column, const Value& v) { m_values.insert(column.toLower(), v); }
    Value value(const QString& column) const { return m_values.value(column.toLower()); }
    bool has(const QString& column) const { return m_values.contains(column.toLower()); }
    QStringList columns() const { return m_values.keys(); }

private:
    QHash<QString, Value> m_values;
};

struct MemberParamView {
    MemberParamValues values;   // by column, for the controls of the listed columns
    int commentLimit = 250;     // 500 while the format of the long comment is chosen
};

class MemberParamReader {
public:
    MemberParamReader(MemberParamColumnList list, std::vector<StatementFormat> formats)
        : m_list(std::move(list)), m_formats(std::move(formats)) {}

    // The row (the current row of the group's cursor; none gives empty controls).
    MemberParamView read(const Cursor& row) const;
    // The comment box's limit for a chosen format number.
    static int commentLimit(const Value& format);

private:
    Value shown(const schema::memberparams::MemberParamColumn& c, const Cursor& row) const;

    MemberParamColumnList m_list;
    std::vector<StatementFormat> m_formats;
};

class MemberParamWriter {
public:
    MemberParamWriter(MemberParamColumnList list, std::vector<StatementFormat> formats)
        : m_list(std::move(list)), m_formats(std::move(formats)) {}

    // The value written into a listed column from the controls; `loaded` is the row as
    // read (the stored format number kept when none is chosen).
    Value written(const QString& column, const MemberParamValues& shown, const Cursor& loaded) const;
    // The update's assignments: every listed column whose written value differs from the
    // loaded one, in list order; cconsliqui only while `consecutiveOpen`.
    ColumnValues changed(const Cursor& loaded, const MemberParamValues& shown, bool consecutiveOpen) const;

    // The printing-house path without the extension of its last component
    // ("C:\moore\envio.txt" gives "C:\moore\envio"); a dot in a folder's name stays.
    static QString pathStem(const QString& path);
    // A text without line breaks, apostrophes and double quotes.
    static QString plainText(const QString& text);
    // Line breaks as the three characters "-S-", which the liquidation voucher turns back.
    static QString markedLines(const QString& text);
    // Whether a written value and a stored one are the same as the column keeps them.
    static bool sameAsStored(const schema::memberparams::MemberParamColumn& c, const Value& written, const Value& stored);

private:
    MemberParamColumnList m_list;
    std::vector<StatementFormat> m_formats;
};
