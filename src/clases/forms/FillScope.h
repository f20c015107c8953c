#pragma once
// Values set by code fire no user-event handler; only the user's changes do.
//
// While a FillScope lives, handlers connected with onUser() do not run. The maintenance
// groups open one around every callback that fills or locks controls (row to controls,
// clear for new, lock, unlock, lines), and a screen opens one where its own code fills
// controls. Qt's user-only signals (QLineEdit::textEdited, QComboBox::activated,
// QAbstractButton::clicked) need no guard; onUser() makes the others (textChanged,
// currentIndexChanged, toggled, valueChanged) behave the same way.
//
// The scope is the program's, not one screen's: the framework fills controls
// synchronously on the one GUI thread, so no user event can arrive while a scope is open.
#include <QObject>
#include <type_traits>
#include <utility>

class FillScope {
public:
    FillScope() { ++s_depth; }
    ~FillScope() { --s_depth; }
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;
    // True while any scope is open: the change comes from code.
    static bool active() { return s_depth > 0; }

private:
    static inline int s_depth = 0;
};

// Connects `handler` to `signal` of `sender` so that it runs only for the user's changes.
// The handler takes the signal's arguments or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection onUser(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) mutable {
        if (FillScope::active()) return;
        if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
            handler(std::forward<decltype(args)>(args)...);
        else
            handler();
    });
}
