#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("Vastrel\n");
    return 0;
}
