/*
 * Copies the named report values into the public variables, testing for a date first, then a
 * number, then falling back to text.
 */
#include "ReportPublics.h"

#include "clases/forms/PublicVariables.h"

namespace bankreport {

void publish(const QStringList& names, const ReportVariables& values) {
    for (const QString& name : names) {
        const Value v = values.value(name);
        PublicVariables::set(name, v.isDate() ? QVariant(v.toDate()) : v.isNumeric() ? QVariant(v.toInt()) : QVariant(v.textView().toString()));
    }
}

}  // namespace bankreport
