// A source the stale README below once quoted.
#include <cstdio>

int main()
{
    //! [greet]
    std::puts("Hello; the README still says otherwise");
    //! [greet]
}
