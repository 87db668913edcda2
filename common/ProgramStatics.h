#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// The process-wide objects that hold Qt or system resources (the application
// object, the cursor table, the menu bitmaps, the loader events). Globals of
// different files are made in no defined order, and a Qt object must not
// outlive the application, so these are not globals: each registers a
// factory under its row number, and the one ProgramStatics that main() makes
// first makes them in row order, whatever the order of registration, and
// destroys them in reverse row order when main() ends.
//
// Objects made on first use (the movie option tables) join later and are
// destroyed before every row, the latest first.
//
// Objects without such resources stay function-local statics.
class ProgramStatics {
public:
    // A made object, destroyed through its holder.
    class Held {
    public:
        virtual ~Held() = default;
    };
    template <typename T>
    class HeldObject : public Held {
    public:
        template <typename... Args>
        explicit HeldObject(Args&&... args) : object(std::forward<Args>(args)...)
        {
        }
        T object;
    };

    using Factory = std::function<std::unique_ptr<Held>()>;
    using Rows = std::map<int, Factory>;

    // A factory that makes a T from the arguments (copied into the factory).
    template <typename T, typename... Args>
    static Factory MakeFactory(Args... args)
    {
        return [args...]() -> std::unique_ptr<Held> { return std::make_unique<HeldObject<T>>(args...); };
    }

    // The program's rows. A function-local static, so static initialisers of
    // any file may register into it.
    static Rows& ProgramRows();
    // Registers the row's factory with the program; false (nothing changed)
    // when the row already has one or the factory is empty.
    static bool RegisterRow(int row, Factory factory);
    static bool RegisterRow(Rows& rows, int row, Factory factory);

    // Makes the objects of the program's rows, or of the given rows. When a
    // factory throws, the objects made so far are destroyed in reverse order
    // and the exception goes on.
    ProgramStatics();
    explicit ProgramStatics(const Rows& rows);
    ~ProgramStatics();
    ProgramStatics(const ProgramStatics&) = delete;
    ProgramStatics& operator=(const ProgramStatics&) = delete;

    // The newest living instance (already while its rows are made); NULL
    // before main() made one and after it ended.
    static ProgramStatics* Current();

    // The row's object; NULL when the row has none or holds another type.
    template <typename T>
    T* Row(int row) const
    {
        auto* held = dynamic_cast<HeldObject<T>*>(FindRow(row));
        return held ? &held->object : nullptr;
    }

    // The object of that type made on first use: made now when it is not
    // there yet.
    template <typename T>
    T& FirstUse()
    {
        if (Held* held = FindFirstUse(typeid(T)))
            return static_cast<HeldObject<T>*>(held)->object;
        auto made = std::make_unique<HeldObject<T>>();
        T& object = made->object;
        AddFirstUse(typeid(T), std::move(made));
        return object;
    }

private:
    Held* FindRow(int row) const;
    Held* FindFirstUse(std::type_index type) const;
    void AddFirstUse(std::type_index type, std::unique_ptr<Held> held);
    void DestroyAll();

    // In the order made; destroyed from the back.
    std::vector<std::pair<int, std::unique_ptr<Held>>> rows_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Held>>> firstUse_;
    ProgramStatics* previous_ = nullptr;
};
