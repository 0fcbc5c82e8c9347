// Anchors the test support library, whose other files come and go with the tests' needs.
namespace numdemo::test_support {
int anchor = 0;
}
