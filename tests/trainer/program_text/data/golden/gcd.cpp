// Программа на C++17, переведённая из схемы алгоритма.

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
    long long M{};  // цел
    long long N{};  // цел
    long long NOD{};  // цел
    M = readWhole();
    N = readWhole();
    // цикл ПОКА C1
    while (M != N) {
        if (M > N) {
            M = M - N;
        } else {
            N = N - M;
        }
    }
    NOD = M;
    std::cout << "NOD = " << NOD << '\n';
    return 0;
}
