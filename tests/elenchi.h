// A list a window offers (bodies, references), checked by its length and by the
// entries at a few telling places.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

struct VoceAttesa {
    std::size_t posto;
    std::string testo;
};

inline void ControllaElenco(const std::vector<std::string>& elenco, std::size_t numero,
                            std::initializer_list<VoceAttesa> voci)
{
    ASSERT_EQ(elenco.size(), numero);
    for (const VoceAttesa& v : voci) EXPECT_EQ(elenco[v.posto], v.testo) << "entry " << v.posto;
}
