/*
 * Turns the opener's text arguments into one value, from which the mode, the first thing shown and
 * the caller code are derived on demand. The mode rests on the argument count and the quick flag,
 * and the other two answers rest on the mode.
 */
#include "InquiryOpening.h"

namespace inquiry {

bool InquiryOpening::logical(const QString& text) {
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("S") || t == QLatin1String("TRUE") || t == QLatin1String("1") || t == QLatin1String(".T.");
}

InquiryOpening InquiryOpening::fromArguments(const QStringList& args, QWidget* caller) {
    InquiryOpening o;
    o.count = int(args.size());
    o.caller = caller;
    // Set before mode() is asked, which reads it when the count is 3. With four arguments the flag
    // is stored but has no effect on the mode.
    o.quick = args.size() > 2 && logical(args.at(2));
    // From the menu the user is staff and no member is given.
    if (o.mode() == OpeningMode::Menu) return o;
    o.staff = logical(args.value(0));
    o.memberId = args.value(1).trimmed();
    // A menu entry passes an empty id as an empty quoted text.
    if (o.memberId == QLatin1String("\"\"") || o.memberId == QLatin1String("''")) o.memberId.clear();
    return o;
}

OpeningMode InquiryOpening::mode() const {
    switch (count) {
    case 2: return OpeningMode::ForMember;
    case 3: return quick ? OpeningMode::Quick : OpeningMode::Menu;
    case 4: return OpeningMode::ForCaller;
    default: return count > 4 ? OpeningMode::ForCaller : OpeningMode::Menu;
    }
}

FirstShown InquiryOpening::firstShown() const {
    switch (mode()) {
    case OpeningMode::Menu: return FirstShown::Search;
    case OpeningMode::Quick: return FirstShown::Calculator;
    default:
        // An id wins over the user kind: "N" and "123" give Member, while "N" and a quoted empty
        // id give Login.
        if (!memberId.isEmpty()) return FirstShown::Member;
        return staff ? FirstShown::Search : FirstShown::Login;
    }
}

QString InquiryOpening::quienllamo() const {
    switch (mode()) {
    case OpeningMode::Menu:
    case OpeningMode::Quick: return QStringLiteral("1");
    default: return firstShown() == FirstShown::Login ? QStringLiteral("2") : QStringLiteral("3");
    }
}

}  // namespace inquiry
