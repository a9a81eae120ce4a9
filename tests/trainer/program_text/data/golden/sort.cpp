// Программа на C++17, переведённая из схемы алгоритма.

#include <array>
#include <cmath>
#include <iostream>

using real = long double;  // вещ: 80-битные числа, как у тренажёра

// Целое значение: введённое число, округлённое до целого.
long long readWhole()
{
    real x = 0;
    std::cin >> x;
    return std::llrint(x);
}

int main()
{
    long long i{};  // цел
    long long k{};  // цел
    long long X{};  // цел
    std::array<long long, 17> B{};  // цел таб B[1..16]
    std::array<long long, 17> Nmb{};  // цел таб Nmb[1..16]
    for (int i_ = 1; i_ <= 16; ++i_)
        B[i_] = readWhole();
    // цикл ДЛЯ Cycle1: k от 1 до 16 шаг 1
    k = 1;
    while (k <= 16) {
        Nmb[k] = k;
        k = k + 1;
    }
    // цикл ДЛЯ Cycle2: k от 1 до 15 шаг 1
    k = 1;
    while (k <= 15) {
        // цикл ДЛЯ Cycle3: i от 1 до 16-k шаг 1
        i = 1;
        while (i <= 16 - k) {
            if (B[i] < B[i + 1]) {
                X = B[i];
                B[i] = B[i + 1];
                B[i + 1] = X;
                X = Nmb[i];
                Nmb[i] = Nmb[i + 1];
                Nmb[i + 1] = X;
            }
            i = i + 1;
        }
        k = k + 1;
    }
    std::cout << "B =";
    for (int i_ = 1; i_ <= 16; ++i_)
        std::cout << ' ' << B[i_];
    std::cout << '\n';
    std::cout << "Nmb =";
    for (int i_ = 1; i_ <= 16; ++i_)
        std::cout << ' ' << Nmb[i_];
    std::cout << '\n';
    return 0;
}
