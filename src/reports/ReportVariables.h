#pragma once
// The named values a layout reads besides the cursor's columns: what the calling screen
// sets for its report, the workstation's standard values and, while the engine paints,
// the page number ("page") and the number of pages ("pages"). Names are looked up
// case-insensitively.
#include "db/Cursor.h"
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

class ReportVariables {
public:
    ReportVariables() = default;
    ReportVariables(std::initializer_list<std::pair<QString, Value>> values);

    void set(const QString& name, const Value& value);
    bool contains(const QString& name) const;
    // A null Value when the name is not set.
    Value value(const QString& name) const;
    // A named cursor a layout's sub-band lists (null when none of that name was given).
    void setCursor(const QString& name, const Cursor& rows);
    const Cursor* cursor(const QString& name) const;

    // These values with `overrides` laid over them.
    ReportVariables mergedWith(const ReportVariables& overrides) const;

    // The values every layout may read, from the signed-in workstation's state:
    // vpbc_nomempresa (company), vpbc_codusuario and vpbc_nomusuario (user),
    // vpbdfechahoy (working date; today when not signed in), vpbc_detaaplica (the option's
    // caption, the usual report title), vpbc_asociado and vpbc_asociados, and hora (the
    // time of day the report was made).
    static ReportVariables standard();
    // Whether these values hold the standard ones already (standard(), or values merged
    // with them): the engine then lays nothing more and reads no state of the workstation,
    // so a drawing on a worker thread reads only the copy it was handed.
    bool holdsStandard() const { return m_holdsStandard; }

    static const QString kPage;   // "page"
    static const QString kPages;  // "pages"

private:
    QHash<QString, Value> m_values;  // keys in lower case
    QHash<QString, std::shared_ptr<const Cursor>> m_cursors;   // the same
    bool m_holdsStandard = false;
};
