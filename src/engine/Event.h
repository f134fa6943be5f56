#pragma once
#include <memory>
#include <vector>

#include "engine/Guard.h"
#include "engine/Object.h"

namespace engine {

// Handlers are (object, member operation) pairs, so a handler made anew for the same object and
// operation compares equal. Subscribe appends; Unsubscribe removes the most recent equal handler
// (or nothing); a firing calls the list as it was when the firing began. A handler whose object
// was destroyed is skipped; one that throws is logged and the firing goes on.
template <class... Args>
class Event {
public:
    template <auto Operation, class C>
    void Subscribe(C* object) {
        Replace([&](List& list) { list.push_back(Make<Operation>(object)); });
    }
    template <auto Operation, class C>
    void Unsubscribe(C* object) {
        const Handler wanted = Make<Operation>(object);
        Replace([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == wanted) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers_;  // changes during the firing make a new list
        if (!snapshot) return;
        for (const Handler& h : *snapshot)
            if (Object* target = Object::Resolve(h.target))
                Guarded("An event handler", h.target, [&] { h.call(target, args...); });
    }
    size_t count() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_.reset(); }

private:
    struct Handler {
        ObjectHandle target;
        void (*call)(Object*, Args...);
        bool operator==(const Handler& other) const { return target == other.target && call == other.call; }
    };
    using List = std::vector<Handler>;

    template <auto Operation, class C>
    static Handler Make(C* object) {
        return Handler{object->handle(), [](Object* target, Args... args) { (static_cast<C*>(target)->*Operation)(args...); }};
    }
    template <class F>
    void Replace(F&& change) {
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        change(*next);
        handlers_ = std::move(next);
    }

    std::shared_ptr<const List> handlers_;
};

}  // namespace engine
