#pragma once

// An interface a lower layer calls up through, with the one implementation a
// higher layer registers at start-up, on the user-interface thread, before
// the first call. Derive as `class Services : public RegisteredService<Services>`.
template <class Interface>
class RegisteredService {
public:
    // Not owned; NULL unregisters.
    static void Register(Interface* service) { registered_ = service; }
    // The registered implementation; NULL when none is.
    static Interface* Get() { return registered_; }

protected:
    RegisteredService() = default;
    ~RegisteredService() = default;

private:
    inline static Interface* registered_ = nullptr;
};
