# Программа на Python 3, переведённая из схемы алгоритма.

def fmt(x):
    """Значение, как его показывает тренажёр: 8 значащих цифр."""
    if x == 0:
        return "0"
    mantissa, exponent = ("%.7e" % x).split("e")
    exponent = int(exponent)
    if -4 <= exponent < 8:
        text = "%.*f" % (max(0, 7 - exponent), x)
        return text.rstrip("0").rstrip(".") if "." in text else text
    return mantissa.rstrip("0").rstrip(".") + "E" + str(exponent)


def read_whole():
    """Целое значение: введённое число, округлённое до целого."""
    return round(float(input()))


def Sum(K):
    """Процедура Sum."""
    R = 0
    # цикл ДЛЯ C1: i от 1 до K шаг 1
    i = 1
    while i <= K:
        R = R + i
        i = i + 1
    return R


def Fact(K):
    """Процедура Fact."""
    R = 1
    # цикл ДО C2
    while True:
        R = R * K
        K = K - 1
        if K <= 1:
            break
    return R


N = read_whole()
S = Sum(N)
P = Fact(N)
print("S = " + fmt(S))
print("P = " + fmt(P))
