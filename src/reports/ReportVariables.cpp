/*
 * Keeps a report's named values and named cursors in two hashes under lower-case keys, so lookups
 * ignore case. The constructor, set() and setCursor() fill an object, mergedWith() combines two
 * into a new one, and standard() builds one from the global state at the moment of the call.
 */
#include "ReportVariables.h"

#include "services/GlobalState.h"

#include <QTime>

const QString ReportVariables::kPage = QStringLiteral("page");
const QString ReportVariables::kPages = QStringLiteral("pages");

ReportVariables::ReportVariables(std::initializer_list<std::pair<QString, Value>> values) {
    // A name given twice, even in different case, ends with its last value.
    for (const auto& [name, value] : values) set(name, value);
}

void ReportVariables::set(const QString& name, const Value& value) {
    m_values.insert(name.toLower(), value);
}

bool ReportVariables::contains(const QString& name) const {
    return m_values.contains(name.toLower());
}

Value ReportVariables::value(const QString& name) const {
    return m_values.value(name.toLower());
}

void ReportVariables::setCursor(const QString& name, const Cursor& rows) {
    // Copies and merges of this object share this one const Cursor, so a pointer from cursor()
    // lasts only while some object still holds it.
    m_cursors.insert(name.toLower(), std::make_shared<const Cursor>(rows));
}

const Cursor* ReportVariables::cursor(const QString& name) const {
    const auto it = m_cursors.find(name.toLower());
    return it == m_cursors.end() ? nullptr : it.value().get();
}

ReportVariables ReportVariables::mergedWith(const ReportVariables& overrides) const {
    ReportVariables out = *this;
    // Keys on both sides are already in lower case, so an override replaces the value of the same
    // name directly.
    for (auto it = overrides.m_values.begin(); it != overrides.m_values.end(); ++it)
        out.m_values.insert(it.key(), it.value());
    for (auto it = overrides.m_cursors.begin(); it != overrides.m_cursors.end(); ++it)
        out.m_cursors.insert(it.key(), it.value());
    out.m_holdsStandard = m_holdsStandard || overrides.m_holdsStandard;
    return out;
}

ReportVariables ReportVariables::standard() {
    const GlobalState& g = globals();
    QDate today = g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
    ReportVariables out{
        {QStringLiteral("vpbc_nomempresa"), g.vpbc_nomempresa},
        {QStringLiteral("vpbc_codusuario"), g.vpbc_codusuario},
        {QStringLiteral("vpbc_nomusuario"), g.vpbc_nomusuario},
        {QStringLiteral("vpbdfechahoy"), today},
        {QStringLiteral("vpbc_detaaplica"), g.vpbc_detaaplica},
        {QStringLiteral("vpbc_asociado"), g.vpbc_asociado},
        {QStringLiteral("vpbc_asociados"), g.vpbc_asociados},
        {QStringLiteral("hora"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
    };
    out.m_holdsStandard = true;
    return out;
}
