// Программа на C++17, переведённая из схемы алгоритма.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

using real = long double;  // вещ: 80-битные числа, как у тренажёра

// Значение, как его показывает тренажёр: 8 значащих цифр.
std::string fmt(real x)
{
    if (x == 0)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.7Le", x);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::string shown;
    if (exponent >= -4 && exponent < 8) {
        std::snprintf(text, sizeof text, "%.*Lf", exponent < 7 ? 7 - exponent : 0, x);
        shown = text;
        if (shown.find('.') == std::string::npos)
            return shown;
    } else {
        shown.assign(text, std::strchr(text, 'e'));
    }
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    if (exponent >= -4 && exponent < 8)
        return shown;
    return shown + "E" + std::to_string(exponent);
}

// Целое значение: введённое число, округлённое до целого.
long long readWhole()
{
    real x = 0;
    std::cin >> x;
    return std::llrint(x);
}

void Sum(long long K, real& R)
{
    long long i{};  // цел
    R = 0;
    // цикл ДЛЯ C1: i от 1 до K шаг 1
    i = 1;
    while (i <= K) {
        R = R + i;
        i = i + 1;
    }
}

void Fact(long long K, real& R)
{
    R = 1;
    // цикл ДО C2
    do {
        R = R * K;
        K = K - 1;
    } while (!(K <= 1));
}

int main()
{
    long long N{};  // цел
    real S{};  // вещ
    real P{};  // вещ
    N = readWhole();
    Sum(N, S);
    Fact(N, P);
    std::cout << "S = " << fmt(S) << '\n';
    std::cout << "P = " << fmt(P) << '\n';
    return 0;
}
