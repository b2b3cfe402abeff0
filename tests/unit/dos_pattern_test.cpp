/*
 * Checks in one table which file names MatchesDosPattern accepts for a DOS pattern with "*" and
 * "?", ignoring letter case.
 */
#include "text/dos_pattern.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(DosPattern, MatchesRootAndExtensionApartIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The split is at the first dot: a.b.c has the extension b.c, so *.C fails and A.B.* matches. A
  // "*" alone takes any name, yet INBOX without a dot refuses inbox.txt. "?" needs exactly one
  // character, and a byte outside ASCII matches itself.
  for (const Case& c : {
           Case{"box", "*.*", true},
           Case{".profile", "*.*", true},
           Case{"..", "*.*", true},
           Case{"a.b.c", "*", true},
           Case{"box", "BOX.*", true},
           Case{"box.1", "BOX.*", true},
           Case{"BOX.TXT", "box.*", true},
           Case{"boxes.txt", "BOX.*", false},
           Case{"a.out", "*.OUT", true},
           Case{"a", "*.OUT", false},
           Case{"a.outx", "*.OUT", false},
           Case{"a.b.c", "*.C", false},
           Case{"a.b.c", "A.B.*", true},
           Case{"inbox", "INBOX", true},
           Case{"inbox.txt", "INBOX", false},
           Case{"inbox", "*.", true},
           Case{"inbox.txt", "*.", false},
           Case{"abc", "a?c", true},
           Case{"ac", "a?c", false},
           Case{"mail.001", "MAIL.0??", true},
           Case{"long name.text", "L*E.T*T", true},
           Case{"aXbXc.t", "a*b*c.t", true},
           Case{"aXbX.t", "a*b*c.t", false},
           Case{"\xe9t\xe9.txt", "\xe9*.TXT", true},
       }) {
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

}  // namespace
}  // namespace tolvar
