#include "app/UrlQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(UrlQueryTest, ParametersBecomeTheCommandLineOptionsTheyStandFor) {
  struct Case {
    const char* query;
    Args args;
  };
  const Case cases[] = {
      {"?seed=1&autoplay=1&levels=3", {"--seed", "1", "--autoplay", "--levels", "3"}},
      {"language=ja&cohort=SmallPromo", {"--language", "ja", "--cohort", "SmallPromo"}},
      // Switches: on when bare or a truth word, dropped when off, handed on otherwise for the parser to refuse.
      {"?autoplay&headless=true", {"--autoplay", "--headless"}},
      {"?autoplay=0&headless=off", {}},
      {"?autoplay=maybe", {"--autoplay=maybe"}},
      // Percent-decoding and '+'; an empty value stays, so "--seed" is refused by name.
      {"?language=pt%2DBR&cohort=Level3%2bPromo", {"--language", "pt-BR", "--cohort", "Level3+Promo"}},
      {"?seed=&levels=2+", {"--seed", "", "--levels", "2 "}},
      {"?seed=5%", {"--seed", "5%"}},
      {"", {}},
      {"?&&", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ArgumentsFromQuery(c.query).args, c.args) << c.query;
}

TEST(UrlQueryTest, UnknownParametersAreIgnoredByNameAndAutoplayIsReported) {
  const app::UrlArguments a = app::ArgumentsFromQuery("?utm_source=x&seed=2&data-dir=/etc&autoplay=yes");
  EXPECT_EQ(a.args, (Args{"--seed", "2", "--autoplay"}));
  EXPECT_EQ(a.ignored, (Args{"utm_source", "data-dir"}));
  EXPECT_TRUE(a.autoplay);
  EXPECT_FALSE(app::ArgumentsFromQuery("?autoplay=off").autoplay);
}

}  // namespace
