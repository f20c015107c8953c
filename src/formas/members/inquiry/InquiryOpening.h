#pragma once
// How the member inquiry was opened. The opener passes up to four arguments: the user
// kind (true: staff, who search; false: a member at a self-service post, who signs in),
// a member id, the quick-calculator flag and the caller's window. Their number chooses
// the mode; the window itself travels as the screen's caller (ScreenHost::open), the
// fourth argument only says that one was passed.
#include <QString>
#include <QStringList>

class QWidget;

namespace inquiry {

enum class OpeningMode {
    Menu,        // none, one, or three without the quick flag: the member search
    Quick,       // three with the quick flag: only the instalment and term calculator
    ForMember,   // two: another screen opens it for a member
    ForCaller,   // four: as with two, and the caller's window is minimised meanwhile
};

// What is shown first.
enum class FirstShown { Search, Login, Member, Calculator };

struct InquiryOpening {
    int count = 0;          // arguments passed
    bool staff = true;      // user kind
    QString memberId;       // trimmed, empty for none
    bool quick = false;     // the quick flag as passed
    QWidget* caller = nullptr;

    OpeningMode mode() const;
    // vpbc_quienllamo: "1" search, "2" self-service login, "3" opened for a member.
    QString quienllamo() const;
    FirstShown firstShown() const;
    // The quick mode in force (the fourth argument turns the flag off).
    bool quickMode() const { return mode() == OpeningMode::Quick; }
    // The window passed as fourth argument, which is minimised while the screen is open.
    QWidget* callerWindow() const { return mode() == OpeningMode::ForCaller ? caller : nullptr; }

    // A logical argument: "S", "true", "1", ".T." (any case) are true.
    static bool logical(const QString& text);
    static InquiryOpening fromArguments(const QStringList& args, QWidget* caller = nullptr);
};

}  // namespace inquiry
