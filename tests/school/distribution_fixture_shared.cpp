// The distribution tests' collector and row writers, shared with the school
// edition's tests.
#include "../distribution/distribution_fixture.cpp"
