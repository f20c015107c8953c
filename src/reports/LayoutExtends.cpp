/*
 * Merges a chain of layouts into one JSON object. resolve() goes down through `extends` to the
 * deepest base, then lays each layout's keys and replacements over the result on the way back,
 * gathering the part switches as it goes. Only when the chain is complete does resolveLayoutJson()
 * drop the parts switched off and strip the markers, since an outer layout may still change a
 * switch or replace a field by its id.
 */
#include "LayoutExtends.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {

const char* const kBands[] = {"title", "pageHeader", "detail", "summary", "pageFooter"};

// Calls `f` on every band's field array of the layout, writing back what it answers.
void eachFieldList(QJsonObject& layout, const std::function<QJsonArray(const QJsonArray&)>& f) {
    // Qt's JSON objects hand out copies, so a changed band has to be inserted back into its
    // holder; the groups below are stored back for the same reason.
    const auto band = [&](QJsonObject& holder, const QString& key) {
        if (!holder.contains(key) || !holder.value(key).isObject()) return;
        QJsonObject b = holder.value(key).toObject();
        if (b.contains(QStringLiteral("fields"))) b.insert(QStringLiteral("fields"), f(b.value(QStringLiteral("fields")).toArray()));
        holder.insert(key, b);
    };
    for (const char* key : kBands) band(layout, QString::fromLatin1(key));
    if (!layout.value(QStringLiteral("groups")).isArray()) return;
    QJsonArray groups = layout.value(QStringLiteral("groups")).toArray();
    for (int i = 0; i < groups.size(); ++i) {
        QJsonObject g = groups[i].toObject();
        band(g, QStringLiteral("header"));
        band(g, QStringLiteral("footer"));
        groups[i] = g;
    }
    layout.insert(QStringLiteral("groups"), groups);
}

std::optional<QJsonObject> resolve(const QString& name, const LayoutJsonReader& read, QString* error, QStringList& chain,
                                   QJsonObject& parts) {
    // `chain` holds the names being resolved, so a layout reaching itself again is refused, as is
    // a ninth name. A file that extends its own name is therefore a loop too.
    if (chain.contains(name) || chain.size() >= 8) {
        if (error) *error = QStringLiteral("el formato \"%1\" se extiende a sí mismo o tiene demasiados niveles").arg(name);
        return std::nullopt;
    }
    chain << name;
    std::optional<QJsonObject> own = read(name, error);
    if (!own) return std::nullopt;
    QJsonObject out;
    if (own->contains(QStringLiteral("extends"))) {
        QJsonObject baseParts;
        auto base = resolve(own->value(QStringLiteral("extends")).toString().toLower(), read, error, chain, baseParts);
        if (!base) return std::nullopt;
        out = *base;
        // The base's switches go in first and the layout's own overwrite them below: a base with
        // "logo": true under a layout with "logo": false ends as false.
        for (auto it = baseParts.begin(); it != baseParts.end(); ++it) parts.insert(it.key(), it.value());
    }
    for (auto it = own->begin(); it != own->end(); ++it) {
        const QString key = it.key();
        // These three keys steer the merge and are kept out of the result.
        if (key == QLatin1String("extends") || key == QLatin1String("replace") || key == QLatin1String("parts")) continue;
        out.insert(key, it.value());
    }
    const QJsonObject switches = own->value(QStringLiteral("parts")).toObject();
    for (auto it = switches.begin(); it != switches.end(); ++it) parts.insert(it.key(), it.value());
    // Runs after the overlay, so it reaches fields of the layout's own bands as well as inherited
    // ones.
    const QJsonObject replaced = own->value(QStringLiteral("replace")).toObject();
    if (!replaced.isEmpty())
        eachFieldList(out, [&](const QJsonArray& fields) {
            QJsonArray kept;
            for (const QJsonValue& f : fields) {
                const QString id = f.toObject().value(QStringLiteral("id")).toString();
                // Fields without an id, or not named, stay as they are. A named field whose
                // replacement is not an object, such as null, is left out.
                if (id.isEmpty() || !replaced.contains(id)) kept.append(f);
                else if (replaced.value(id).isObject()) {
                    QJsonObject with = replaced.value(id).toObject();
                    // The id is put back so that a layout extending this one can replace the field
                    // again.
                    with.insert(QStringLiteral("id"), id);
                    kept.append(with);
                }
            }
            return kept;
        });
    return out;
}

}  // namespace

std::optional<QJsonObject> resolveLayoutJson(const QString& name, const LayoutJsonReader& read, QString* error) {
    QStringList chain;
    QJsonObject parts;
    auto layout = resolve(name, read, error, chain, parts);
    if (!layout) return std::nullopt;
    eachFieldList(*layout, [&](const QJsonArray& fields) {
        QJsonArray kept;
        for (const QJsonValue& f : fields) {
            QJsonObject field = f.toObject();
            const QString part = field.value(QStringLiteral("part")).toString();
            // A part without a switch stays, and so does one whose switch is not a boolean,
            // because toBool(true) falls back to on.
            if (!part.isEmpty() && parts.contains(part) && !parts.value(part).toBool(true)) continue;
            field.remove(QStringLiteral("part"));
            field.remove(QStringLiteral("id"));
            kept.append(field);
        }
        return kept;
    });
    return layout;
}
