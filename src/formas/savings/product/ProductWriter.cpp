/*
 * Works out what a save writes to the product's row, using the controls' values and no widget, and
 * records the daily restriction that goes with one product code. statement() builds the key first
 * and then asks a Pass for each listed column; the Pass follows the write rule in the column's
 * definition and remembers the result, because some rules depend on what another column will be
 * written as. The column list also answers for the client and the switches, so equal controls can
 * give different statements in different installations. The restriction is a separate call on the
 * caller's connection and is no part of the statement.
 */
#include "ProductWriter.h"

#include "core/Text.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"

#include <QHash>

namespace sp = schema::product;

namespace {

const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
// Compared with the padded code as text, so these need all four digits: "13" would not match.
const QString kProductOfMultiQuota = QStringLiteral("0013");
const QString kProductOfRestriction = QStringLiteral("0019");

// The written values of one save, each worked out once: a rule may read the written
// value of another column (a companion its switch, the limits the quota kind).
class Pass {
public:
    // The arguments are kept by reference and must outlive the Pass. Results are cached, so a Pass
    // must not be used again once a control has changed.
    Pass(const ProductColumnList& list, const ProductControls& controls, const ProductWriteContext& context)
        : m_list(list), m_controls(controls), m_context(context) {}

    Value operator()(const QString& column) {
        const QString key = column.toLower();
        auto it = m_done.constFind(key);
        if (it != m_done.constEnd()) return it.value();
        const sp::ProductColumn* c = sp::column(column);
        // rule() may come back here for another column. The result is stored only after it
        // returns, so the cache does not break a circle: column definitions must not depend on
        // each other in a loop. An unknown column gives null.
        const Value v = c ? rule(*c) : Value();
        m_done.insert(key, v);
        return v;
    }
    bool yes(const char* column) { return (*this)(QString::fromLatin1(column)).toString() == kYes; }
    QString code() const { return ProductWriter::code(m_controls); }

private:
    Value control(const sp::ProductColumn& c) const {
        const Value v = m_controls.value(c.control);
        if (c.isCheck()) return Value(m_controls.ticked(c.control) ? kYes : kNo);
        if (c.isOption()) {
            const int b = m_controls.button(c.control);
            // Buttons count from 1 and the option texts from 0. With three options, button 2 takes
            // the text at index 1, while 0 or 4 falls back to otherButton; if that too is outside
            // the list, the text is empty.
            const int chosen = (b >= 1 && b <= c.options.size()) ? b : c.otherButton;
            return Value(c.options.value(chosen - 1));
        }
        // A whole number typed with decimals (days) is stored rounded.
        if ((c.def.kind == schema::ColumnKind::Whole || c.def.kind == schema::ColumnKind::BigWhole)
            && v.type() == Value::Type::Decimal)
            return Value(qint64(v.toDecimal().rounded(0).toLongLong()));
        return schema::toColumn(c.def, v);
    }
    Value off(const sp::ProductColumn& c) const { return schema::neutralValue(c.def); }
    // Both parts are needed: the tick counts for nothing while prp_ahorroaplazos is off. When both
    // hold, casignadbs and cremovcain are written "N" whatever their controls say.
    bool termSaving() const {
        return m_list.switches().prp_ahorroaplazos && m_controls.ticked(QStringLiteral("chkahorroplazo"));
    }

    Value rule(const sp::ProductColumn& c) {
        using W = sp::WriteRule;
        switch (c.write) {
        case W::Control: return control(c);
        // The switch is taken as it will be written, not as it is ticked, so one that its own rule
        // turns to "N" also neutralises its companions. For WhenOff, anything other than "S"
        // counts as off, null included.
        case W::WhenOn: return (*this)(c.switchColumn).toString() == kYes ? control(c) : off(c);
        case W::WhenOff: return (*this)(c.switchColumn).toString() != kYes ? control(c) : off(c);
        case W::Fixed: return c.fixed;
        case W::Code: return Value(code());
        case W::CreatedAt: return Value(m_context.now);
        // Cut to the column's width so that a long name still fits.
        case W::CreatedBy: return Value(m_context.userName.left(c.def.width));
        // The chosen day is stored as its last second, so that moments earlier in that day come
        // before it. A missing or invalid date gives null.
        case W::DayEnd: {
            const QDate d = m_controls.value(c.control).toDate();
            return d.isValid() ? Value(QDateTime(d, QTime(23, 59, 59))) : Value();
        }
        case W::Trimmed: return Value(m_controls.value(c.control).toString().trimmed());
        case W::OwnRule: return ownRule(c);
        }
        return Value();
    }

    Value ownRule(const sp::ProductColumn& c) {
        // Columns are told apart by their lower-case name. One marked OwnRule without a branch
        // below simply gets its control's value.
        const QString name = c.def.name.toLower();
        if (name == QLatin1String("nmtomaximo") || name == QLatin1String("nmtominimo"))
            // A product that is both by quota and by percentage has no limits.
            return yes("cutilcuota") && yes("cutilporce") ? off(c) : control(c);
        if (name == QLatin1String("cprioridad"))
            // The number beside the list, as its digits.
            return Value(QString::number(m_controls.value(QStringLiteral("txtprioridad")).toInt()));
        // The tick alone is not enough: ticked with an amount of 0, the column is still "N".
        if (name == QLatin1String("cmancutadm"))
            return Value(m_controls.ticked(c.control)
                                 && !m_controls.value(QStringLiteral("txtmtocuotaadmi")).toDecimal().isZero()
                             ? kYes
                             : kNo);
        // Both conditions are read as written values, so the rules of ccalccapit and ctipcalcap
        // are applied before this one decides.
        if (name == QLatin1String("ndiacorcap"))
            return yes("ccalccapit") && (*this)(QStringLiteral("ctipcalcap")).toString() == QLatin1String("C") ? control(c)
                                                                                                              : off(c);
        if (name == QLatin1String("ccomentapr")) return m_list.isClient({"0026"}) ? control(c) : off(c);
        if (name == QLatin1String("casignadbs")) return termSaving() ? Value(kNo) : control(c);
        // statement() holds the same three client codes to decide whether an update touches this
        // column, so the two lists must change together.
        if (name == QLatin1String("cremovcain"))
            return m_list.isClient({"0094", "0200", "0156"}) && !termSaving() ? control(c) : Value(kNo);
        if (name == QLatin1String("cmanemulcu") || name == QLatin1String("cautdiscuo"))
            return code() == kProductOfMultiQuota ? control(c) : Value(kNo);
        return control(c);
    }

    const ProductColumnList& m_list;
    const ProductControls& m_controls;
    const ProductWriteContext& m_context;
    QHash<QString, Value> m_done;
};

}  // namespace

ProductWriteContext ProductWriteContext::current() {
    const auto& g = globals();
    // The date is the working date, falling back to the computer's when that is not valid; the
    // time is the clock's in both cases.
    return {QDateTime(g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate(), QTime::currentTime()),
            g.vpbc_nomusuario};
}

QString ProductWriter::code(const ProductControls& controls) {
    const Value v = controls.value(QStringLiteral("txtcoddedu"));
    // " 13", "0013" and the number 13 all give "0013". Text that is not a number parses to 0 and
    // gives "0000", not an empty code.
    const qint64 n = v.isText() ? v.toString().trimmed().toLongLong() : v.toInt();
    return text::padLeft(QString::number(n), 4);
}

Value ProductWriter::written(const QString& column, const ProductControls& controls,
                             const ProductWriteContext& context) const {
    Pass pass(m_list, controls, context);
    return pass(column);
}

SaveStatement ProductWriter::statement(const ProductControls& controls, MaintenanceAction action,
                                       const ProductWriteContext& context) const {
    SaveStatement s;
    const QString key = code(controls);
    s.vpbc_conditabla = {{sp::kKey, Value(key)}};
    s.vpbc_llaveactua = {Value(key)};
    if (action == MaintenanceAction::Delete) return s;

    Pass pass(m_list, controls, context);
    const bool multiQuotaProduct = key == kProductOfMultiQuota;
    const bool editsRemoval = m_list.isClient({"0094", "0200", "0156"});
    for (const sp::ProductColumn* c : m_list.listed()) {
        const Value v = pass(c->def.name);
        if (action == MaintenanceAction::Insert) {
            s.vpbc_insertabla.emplace_back(c->def.name, v);
            continue;
        }
        if (c->update == sp::Update::InsertOnly) continue;
        if (c->update == sp::Update::OwnRule) {
            // A column left out here keeps the value already in the row, whereas an insert writes
            // it, as "N" when its rule does not apply. A new OwnRule column outside group 7 would
            // fall under the client test.
            const bool assigned = c->group == 7 ? multiQuotaProduct : editsRemoval;   // group 7, or cremovcain
            if (!assigned) continue;
        }
        s.vpbc_updattabla.emplace_back(c->def.name, v);
    }
    return s;
}

// recordRestriction() does not repeat this test, so the caller must ask first; otherwise the
// procedure would run for whatever code the controls hold.
bool ProductWriter::recordsRestriction(const ProductControls& controls) const {
    return m_list.restrictionTable() && code(controls) == kProductOfRestriction;
}

bool ProductWriter::recordRestriction(Connection& conn, const ProductControls& controls, QString* error) const {
    // A clear check1 does not skip the call: it still goes out, with 0, whatever txfmtorest holds.
    // When ticked, 1500.456 is sent as 1500.46.
    const Decimal amount = controls.ticked(QStringLiteral("check1"))
                               ? controls.value(QStringLiteral("txfmtorest")).toDecimal().rounded(2)
                               : Decimal();
    QString why;
    // Nothing is committed or rolled back here, so on false the caller has to undo the row's write
    // as well.
    if (ServerCatalog::instance().call(conn, sp::kRestrictionProcedure, {code(controls), sp::kRestrictionService, amount},
                                       nullptr, &why))
        return true;
    if (error)
        *error = QStringLiteral("No se pudo registrar la restricción diaria SINPE del producto %1.\n%2").arg(code(controls), why);
    return false;
}
