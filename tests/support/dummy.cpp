// Keeps the support library non-empty while it has no other sources.
namespace tavrel::test_support {
int anchor = 0;
}
