#pragma once
// What the shell keeps between uses (the opened sounds, the drawn rasters,
// the shaped letters and their font engines) hangs on to the application: a
// pixmap on its platform, a sound on its audio thread, a glyph run on its font
// database. So it belongs to the run, not to a static: a static goes in the
// exit handlers, after the application object and Qt with it, and a plugin's
// destructor then reads freed memory. Whoever runs the application makes one
// RunKeeper once the application object exists and lets it go before the
// application object does; everything kept goes with it, newest first.

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class RunKeeper {
public:
    RunKeeper();
    ~RunKeeper();
    RunKeeper(const RunKeeper&) = delete;
    RunKeeper& operator=(const RunKeeper&) = delete;

    // The one T of the innermost keeper alive, made on first use.
    template <class T>
    static T& Get() {
        return *static_cast<T*>(Current().Find(typeid(T), [] {
            return Held(new T(), [](void* p) { delete static_cast<T*>(p); });
        }));
    }

private:
    using Held = std::unique_ptr<void, void (*)(void*)>;

    static RunKeeper& Current();
    void* Find(std::type_index type, const std::function<Held()>& make);

    RunKeeper* outer_;
    std::vector<std::pair<std::type_index, Held>> kept_;
};
