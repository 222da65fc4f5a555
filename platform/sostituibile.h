// An interface of the platform with a real form and test doubles: the real form
// serves until a test installs its double, and installing nullptr restores it.
#pragma once

template <class Interfaccia>
class Sostituibile {
public:
    static void Installa(Interfaccia* doppio) { installato_ = doppio; }

protected:
    // The installed double, or the one real form (made at its first use).
    template <class Reale>
    static Interfaccia& InUso()
    {
        static Reale reale;
        return installato_ ? *installato_ : reale;
    }

private:
    static inline Interfaccia* installato_ = nullptr;
};
