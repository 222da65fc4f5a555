// The locale the tests set, it_IT.UTF-8, is the build's own: a test program
// finds it in the build's folder of locales, where the C library looks and
// nowhere else, so that the tests run alike on a machine that has no Italian
// locale and add none to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

TEST(LocaliDelleProve, LItalianoEQuelloDellaBuild)
{
    const char* percorso = std::getenv("LOCPATH");
    ASSERT_NE(percorso, nullptr) << "the C library searches the machine's locales, not " << STROVA_LOCALI;
    EXPECT_EQ(std::string(percorso), STROVA_LOCALI);
    const locale_t italiano = newlocale(LC_ALL_MASK, "it_IT.UTF-8", locale_t(nullptr));
    ASSERT_NE(italiano, locale_t(nullptr)) << "no it_IT.UTF-8 in " << STROVA_LOCALI;
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, italiano), ",");
    freelocale(italiano);
}

}  // namespace
