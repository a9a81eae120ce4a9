<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ToolText</name>
    <message>
        <source>skipped: %1</source>
        <translation>пропущен: %1</translation>
    </message>
    <message>
        <source>not a result line</source>
        <translation>не строка результата</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>нет такой папки</translation>
    </message>
    <message>
        <source>a loop of symbolic links</source>
        <translation>петля символических ссылок</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>не папка</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не читается: %1</translation>
    </message>
    <message>
        <source>its name is not text in the system&apos;s encoding</source>
        <translation>его имя — не текст в кодировке системы</translation>
    </message>
    <message>
        <source>pupil</source>
        <translation>ученик</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>оценка</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>решено</translation>
    </message>
    <message>
        <source>reached</source>
        <translation>получена</translation>
    </message>
    <message>
        <source>time</source>
        <translation>время</translation>
    </message>
    <message>
        <source>started</source>
        <translation>начало</translation>
    </message>
    <message>
        <source>task file</source>
        <translation>файл заданий</translation>
    </message>
    <message>
        <source>%1 lesson</source>
        <translation>уроков: %1</translation>
    </message>
    <message>
        <source>%1 lessons</source>
        <translation>уроков: %1</translation>
    </message>
    <message>
        <source>, %1 not over (mark reached shown as -)</source>
        <translation>, не окончено: %1 (полученная оценка показана как -)</translation>
    </message>
    <message>
        <source>usage: flowrun SCHEME [options]
       flowrun TASKFILE [--variant MARK:QUESTION:VARIANT] [options]
Runs the main scheme of a scheme file (or of a task file&apos;s variant) to its end and prints what
the pupil would have seen.</source>
        <translation>вызов: flowrun SCHEME [параметры]
       flowrun TASKFILE [--variant MARK:QUESTION:VARIANT] [параметры]
Исполняет до конца главную схему файла схемы (или варианта из файла заданий) и печатает то,
что увидел бы ученик.</translation>
    </message>
    <message>
        <source>the test line whose input values the run takes (default: the file&apos;s first one)</source>
        <translation>тестовая строка, значения ввода которой берёт исполнение (по умолчанию первая строка файла)</translation>
    </message>
    <message>
        <source>the test line&apos;s table files (default: the folder Arrays beside the file)</source>
        <translation>папка файлов таблиц тестовой строки (по умолчанию папка Arrays рядом с файлом)</translation>
    </message>
    <message>
        <source>write the scheme with its trace column as the window draws them</source>
        <translation>записать схему со столбцом трассировки, как их рисует окно</translation>
    </message>
    <message>
        <source>one JSON object per line instead of text</source>
        <translation>по объекту JSON в строке вместо текста</translation>
    </message>
    <message>
        <source>only what the program outputs, the message boxes, the memory and the end</source>
        <translation>только вывод программы, окна сообщений, память и конец</translation>
    </message>
    <message>
        <source>stop the run after N steps (default %1)</source>
        <translation>остановить исполнение после N шагов (по умолчанию %1)</translation>
    </message>
    <message>
        <source>mark 0..9, question 1..9, variant from 1 (default: the first block&apos;s 1:1)</source>
        <translation>оценка 0..9, вопрос 1..9, вариант от 1 (по умолчанию 1:1 первого блока)</translation>
    </message>
    <message>
        <source>--variant takes MARK:QUESTION:VARIANT (mark 0..9, question 1..9, variant from 1), not &quot;%1&quot;</source>
        <translation>--variant принимает MARK:QUESTION:VARIANT (оценка 0..9, вопрос 1..9, вариант от 1), а не «%1»</translation>
    </message>
    <message>
        <source>--variant is for task files (*.prb, *.cod)</source>
        <translation>--variant — для файлов заданий (*.prb, *.cod)</translation>
    </message>
    <message>
        <source>could not be read: %1</source>
        <translation>не удалось прочитать: %1</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the file holds no scheme: a scheme begins with the lines &quot;#LastBlRow = …&quot; and &quot;#LastBlCol = …&quot;</source>
        <translation>в файле нет схемы: схема начинается строками «#LastBlRow = …» и «#LastBlCol = …»</translation>
    </message>
    <message>
        <source>the test line could not be read: %1</source>
        <translation>не удалось прочитать тестовую строку: %1</translation>
    </message>
    <message>
        <source>memory:</source>
        <translation>память:</translation>
    </message>
    <message>
        <source>the picture could not be written</source>
        <translation>не удалось записать рисунок</translation>
    </message>
    <message>
        <source>%1 must be named *.%2</source>
        <translation>%1 должен называться *.%2</translation>
    </message>
    <message>
        <source>the plain task file to encode</source>
        <translation>открытый файл заданий для шифрования</translation>
    </message>
    <message>
        <source>the scrambled task file to write</source>
        <translation>записываемый шифрованный файл заданий</translation>
    </message>
    <message>
        <source>the scrambled task file to decode</source>
        <translation>шифрованный файл заданий для расшифровки</translation>
    </message>
    <message>
        <source>the plain task file to write</source>
        <translation>записываемый открытый файл заданий</translation>
    </message>
    <message>
        <source>read every block, question and variant, report each message, run each correct scheme</source>
        <translation>прочитать каждый блок, вопрос и вариант, сообщить каждое сообщение, исполнить каждую верную схему</translation>
    </message>
    <message>
        <source>write a plain task file (*.PRB) as a scrambled one (*.COD)</source>
        <translation>записать открытый файл заданий (*.PRB) шифрованным (*.COD)</translation>
    </message>
    <message>
        <source>write a scrambled task file (*.COD) as a plain one (*.PRB)</source>
        <translation>записать шифрованный файл заданий (*.COD) открытым (*.PRB)</translation>
    </message>
    <message>
        <source>print the class table of the lessons whose results lie in FOLDER</source>
        <translation>напечатать таблицу класса по урокам, результаты которых лежат в папке FOLDER</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>вызов:</translation>
    </message>
    <message>
        <source>check: a test line&apos;s run that takes more did not end (default %1)</source>
        <translation>check: исполнение тестовой строки, которому нужно больше, не закончилось (по умолчанию %1)</translation>
    </message>
    <message>
        <source>check: the steps for the whole file; variants after are not checked (default %1)</source>
        <translation>check: шаги на весь файл; варианты после них не проверяются (по умолчанию %1)</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>неизвестная команда «%1»</translation>
    </message>
    <message>
        <source>not run</source>
        <translation>не исполнялась</translation>
    </message>
    <message>
        <source>ran to the end in %1 steps</source>
        <translation>исполнена до конца, шагов: %1</translation>
    </message>
    <message>
        <source>ended after %1 steps with a message box</source>
        <translation>окончена окном сообщения, шагов: %1</translation>
    </message>
    <message>
        <source>stopped at the step limit of %1 steps</source>
        <translation>остановлена на пределе шагов: %1</translation>
    </message>
    <message>
        <source>interrupted by a signal after %1 steps</source>
        <translation>прервана сигналом, шагов: %1</translation>
    </message>
    <message>
        <source>, %1 message boxes</source>
        <translation>, окон сообщений: %1</translation>
    </message>
    <message>
        <source>the file holds %1 bytes; files of more than %2 bytes are not checked</source>
        <translation>в файле байт: %1; файлы больше %2 байт не проверяются</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>не удалось прочитать</translation>
    </message>
    <message>
        <source>no block of a mark (&quot;$B&quot; and a digit) in the file</source>
        <translation>в файле нет блока оценки («$B» и цифра)</translation>
    </message>
    <message>
        <source>no temporary folder for the correct schemes: %1</source>
        <translation>нет временной папки для верных схем: %1</translation>
    </message>
    <message>
        <source>interrupted by a signal; the rest of the file is not checked</source>
        <translation>прервано сигналом; остаток файла не проверен</translation>
    </message>
    <message>
        <source>check: %1</source>
        <translation>проверка: %1</translation>
    </message>
    <message>
        <source>mark %1: time for a task %2, questions %3, needed for the mark %4</source>
        <translation>оценка %1: время на задание %2, вопросов %3, нужно для оценки %4</translation>
    </message>
    <message>
        <source>mark %1, question %2 has no variant</source>
        <translation>у оценки %1, вопроса %2 нет варианта</translation>
    </message>
    <message>
        <source>more than %1 variants; the rest from mark %2, question %3, variant %4 on are not checked</source>
        <translation>вариантов больше %1; остальные, начиная с оценки %2, вопроса %3, варианта %4, не проверены</translation>
    </message>
    <message>
        <source>the %1 steps for the whole file are spent; the correct schemes of the variants after this one are not run</source>
        <translation>шаги на весь файл (%1) израсходованы; верные схемы следующих вариантов не исполняются</translation>
    </message>
    <message>
        <source>question</source>
        <translation>вопрос</translation>
    </message>
    <message>
        <source>variant</source>
        <translation>вариант</translation>
    </message>
    <message>
        <source>line</source>
        <translation>строка</translation>
    </message>
    <message>
        <source>tests</source>
        <translation>тесты</translation>
    </message>
    <message>
        <source>scheme</source>
        <translation>схема</translation>
    </message>
    <message>
        <source>result</source>
        <translation>итог</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1 variants, %2 messages, %3 findings</source>
        <translation>вариантов: %1, сообщений: %2, замечаний: %3</translation>
    </message>
    <message>
        <source>; correct schemes are read but not run: running them is not built into flowtask yet</source>
        <translation>; верные схемы прочитаны, но не исполнены: исполнение в flowtask ещё не встроено</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>не читается</translation>
    </message>
    <message>
        <source>faulty</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>no scheme</source>
        <translation>без схемы</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>верно</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>НЕВЕРНО</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>не проверен</translation>
    </message>
    <message>
        <source>--%1 takes a whole number of at least 1, not &quot;%2&quot;</source>
        <translation>--%1 принимает целое число не меньше 1, а не «%2»</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>параметры:</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>этот текст</translation>
    </message>
    <message>
        <source>missing argument: %1</source>
        <translation>не хватает аргумента: %1</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>лишний аргумент «%1»</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation>Подробнее: «%1 --help».</translation>
    </message>
    <message>
        <source>not checked, the %1 steps for the whole file are spent</source>
        <translation>не проверен, шаги на весь файл (%1) израсходованы</translation>
    </message>
    <message>
        <source>not checked, interrupted</source>
        <translation>не проверен, прервано</translation>
    </message>
    <message>
        <source>FAIL, did not end within %1 steps</source>
        <translation>НЕВЕРНО, не закончилась за %1 шагов</translation>
    </message>
    <message>
        <source>FAIL, not run: the scheme or the test line could not be read</source>
        <translation>НЕВЕРНО, не исполнялась: не удалось прочитать схему или тестовую строку</translation>
    </message>
    <message>
        <source>FAIL, a message box was shown</source>
        <translation>НЕВЕРНО, было показано окно сообщения</translation>
    </message>
    <message>
        <source>%1 = %2, expected %3</source>
        <translation>%1 = %2, ожидалось %3</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>FAIL, %1</source>
        <translation>НЕВЕРНО, %1</translation>
    </message>
    <message>
        <source>no test line to run the correct scheme on</source>
        <translation>нет тестовой строки для исполнения верной схемы</translation>
    </message>
    <message>
        <source>test %1: %2</source>
        <translation>тест %1: %2</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>нет такого файла</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не читается</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>Prints this text.</source>
        <translation>Печатает этот текст.</translation>
    </message>
    <message>
        <source>Prints one JSON object per line.</source>
        <translation>Печатает по объекту JSON в строке.</translation>
    </message>
    <message>
        <source>Writes the field with the executor&apos;s trace to FILE.</source>
        <translation>Записывает поле со следом исполнителя в файл FILE.</translation>
    </message>
    <message>
        <source>Stops a run after N lines (default %1).</source>
        <translation>Останавливает исполнение после N строк (по умолчанию %1).</translation>
    </message>
    <message>
        <source>The listing file (Windows-1251 or UTF-8).</source>
        <translation>Файл алгоритма (Windows-1251 или UTF-8).</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <translation>больше %1 байт</translation>
    </message>
    <message>
        <source>could not be written: %1</source>
        <translation>не удалось записать: %1</translation>
    </message>
    <message>
        <source>Class table: %1</source>
        <translation>Таблица класса: %1</translation>
    </message>
    <message>
        <source>Task file: %1</source>
        <translation>Файл заданий: %1</translation>
    </message>
    <message>
        <source>Started: %1</source>
        <translation>Начало урока: %1</translation>
    </message>
    <message>
        <source>Mark sought: %1 (questions %2, needed for the mark %3)</source>
        <translation>Оценка, на которую работал ученик: %1 (вопросов %2, нужно для оценки %3)</translation>
    </message>
    <message>
        <source>Answered: %1 of %2</source>
        <translation>Решено: %1 из %2</translation>
    </message>
    <message>
        <source>Mark reached: %1</source>
        <translation>Полученная оценка: %1</translation>
    </message>
    <message>
        <source>- (the lesson is not over)</source>
        <translation>- (урок не окончен)</translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation>Затрачено времени: %1</translation>
    </message>
    <message>
        <source>tests passed</source>
        <translation>тестов пройдено</translation>
    </message>
    <message>
        <source>checks</source>
        <translation>проверок</translation>
    </message>
    <message>
        <source>Class table</source>
        <translation>Таблица класса</translation>
    </message>
    <message>
        <source>results: also write the class table and a sheet per lesson to a PDF file</source>
        <translation>results: ещё записать таблицу класса и лист на каждый урок в файл PDF</translation>
    </message>
    <message>
        <source>--%1 is an option of %2</source>
        <translation>--%1 — параметр команды %2</translation>
    </message>
    <message>
        <source>Runs a listing saved by verto_free on the free task&apos;s field (the executor at the top-left cell
heading right) at the high speed, once per combination of the jumping walls&apos; positions, and
prints each line, move, turn, collision and message box, and the final position.
Exit status: 0 ran to its end, 1 a collision, a fault of the listing or the step bound,
2 the file or the command line could not be used; SIGTERM, SIGHUP and SIGINT end
the run with whole output, and then the program by the same signal.
&quot;vertorun check TASKFILE&quot; checks a task file of lessons (see &quot;vertorun check --help&quot;).</source>
        <translation>Исполняет алгоритм, сохранённый verto_free, на поле свободного задания (исполнитель в левой верхней
клетке, направлен вправо) на высокой скорости, по разу для каждого сочетания положений прыгающих стен,
и печатает каждую строку, шаг, поворот, столкновение и окно сообщения, а также конечное положение.
Код завершения: 0 исполнен до конца, 1 столкновение, ошибка алгоритма или предел шагов,
2 не удалось использовать файл или командную строку; SIGTERM, SIGHUP и SIGINT завершают
исполнение с полным выводом, а затем и программу тем же сигналом.
«vertorun check TASKFILE» проверяет файл заданий уроков (см. «vertorun check --help»).</translation>
    </message>
    <message>
        <source>Checks a task file of Шустрилка lessons: reads it as the lesson does, expands every task&apos;s
fields and families, and runs each task&apos;s reference listing on every field and every
combination of its jumping walls.
Exit status: 0 every task can be checked, 1 the file gave messages or a task has problems,
2 the file or the command line could not be used, 128 + N ended by signal N.</source>
        <translation>Проверяет файл заданий уроков Шустрилки: читает его, как урок, разворачивает поля и семейства
полей каждого задания и исполняет эталонный алгоритм задания на каждом поле при каждом
сочетании его прыгающих стен.
Код завершения: 0 каждое задание можно проверить, 1 файл дал сообщения или у задания есть ошибки,
2 не удалось использовать файл или командную строку, 128 + N завершён сигналом N.</translation>
    </message>
    <message>
        <source>Check points a run may pass (default %1).</source>
        <translation>Сколько контрольных точек может пройти исполнение (по умолчанию %1).</translation>
    </message>
    <message>
        <source>The task file (Windows-1251 or UTF-8).</source>
        <translation>Файл заданий (Windows-1251 или UTF-8).</translation>
    </message>
    <message>
        <source>mark %1: questions %2, needed %3, time for a task %4</source>
        <translation>оценка %1: вопросов %2, нужно %3, время на задание %4</translation>
    </message>
    <message>
        <source>reference listing</source>
        <translation>эталонный алгоритм</translation>
    </message>
    <message>
        <source>pattern of %1 segments</source>
        <translation>образец из отрезков: %1</translation>
    </message>
    <message>
        <source>can be checked</source>
        <translation>можно проверить</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>ошибок: %1</translation>
    </message>
    <message>
        <source>task %1 (mark %2, question %3): fields %4, runs %5, %6: %7</source>
        <translation>задание %1 (оценка %2, вопрос %3): полей %4, исполнений %5, %6: %7</translation>
    </message>
    <message>
        <source>fields &quot;%1&quot;: %2 valid of %3 combinations, %4 taken</source>
        <translation>поля «%1»: годных %2 из %3 сочетаний, взято %4</translation>
    </message>
    <message>
        <source>and %1 more problems</source>
        <translation>и ещё ошибок: %1</translation>
    </message>
    <message>
        <source>interrupted by signal %1</source>
        <translation>прервано сигналом %1</translation>
    </message>
    <message>
        <source>%1 tasks, %2 can be checked, %3 with problems</source>
        <translation>заданий: %1, можно проверить: %2, с ошибками: %3</translation>
    </message>
    <message>
        <source>test line: </source>
        <translation>тестовая строка: </translation>
    </message>
    <message>
        <source>output (row %1): </source>
        <translation>вывод (ряд %1): </translation>
    </message>
    <message>
        <source>trace (row %1): </source>
        <translation>трассировка (ряд %1): </translation>
    </message>
    <message>
        <source>band cleared (row %1)</source>
        <translation>полоса очищена (ряд %1)</translation>
    </message>
    <message>
        <source>trace cleared</source>
        <translation>трассировка очищена</translation>
    </message>
    <message>
        <source>scheme opened</source>
        <translation>схема открыта</translation>
    </message>
    <message>
        <source>help: </source>
        <translation>подсказка: </translation>
    </message>
    <message>
        <source>step: </source>
        <translation>шаг: </translation>
    </message>
    <message>
        <source>problem: </source>
        <translation>задача: </translation>
    </message>
    <message>
        <source>input: the indices failed, no value is taken</source>
        <translation>ввод: ошибка в индексах, значение не принято</translation>
    </message>
    <message>
        <source>input </source>
        <translation>ввод </translation>
    </message>
    <message>
        <source> (no test value; the shown value confirmed)</source>
        <translation> (нет тестового значения; показанное значение подтверждено)</translation>
    </message>
    <message>
        <source>given </source>
        <translation>принято </translation>
    </message>
    <message>
        <source>window: </source>
        <translation>окно: </translation>
    </message>
    <message>
        <source>message box</source>
        <translation>окно сообщения</translation>
    </message>
    <message>
        <source>procedure entered: </source>
        <translation>вход в процедуру: </translation>
    </message>
    <message>
        <source>procedure left</source>
        <translation>выход из процедуры</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>information</source>
        <translation>сведения</translation>
    </message>
    <message>
        <source>start</source>
        <translation>начало</translation>
    </message>
    <message>
        <source>move</source>
        <translation>шаг</translation>
    </message>
    <message>
        <source>turn</source>
        <translation>поворот</translation>
    </message>
    <message>
        <source>collision</source>
        <translation>столкновение</translation>
    </message>
    <message>
        <source>jumping wall</source>
        <translation>прыгающая стена</translation>
    </message>
    <message>
        <source>step limit</source>
        <translation>предел шагов</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
    <message>
        <source>end</source>
        <translation>конец</translation>
    </message>
    <message>
        <source>(%1, %2) heading %3</source>
        <translation>(%1, %2) направление %3</translation>
    </message>
    <message>
        <source>%1 at position %2</source>
        <translation>%1 в положении %2</translation>
    </message>
    <message>
        <source>did not end within %1 steps</source>
        <translation>не закончился за %1 шагов</translation>
    </message>
    <message>
        <source>by signal %1</source>
        <translation>сигналом %1</translation>
    </message>
    <message>
        <source>see the message box above</source>
        <translation>см. окно сообщения выше</translation>
    </message>
    <message>
        <source>unchecked</source>
        <translation>без проверки</translation>
    </message>
    <message>
        <source> (correct scheme)</source>
        <translation> (верная схема)</translation>
    </message>
    <message>
        <source> (correct scheme, procedure %1)</source>
        <translation> (верная схема, процедура %1)</translation>
    </message>
    <message>
        <source>write the same as sheets of a PDF file, a row of blocks never cut</source>
        <translation>записать то же листами файла PDF, не разрезая ряд блоков</translation>
    </message>
    <message>
        <source>the PDF could not be written</source>
        <translation>не удалось записать PDF</translation>
    </message>
    <message>
        <source>Writes the field with the executor&apos;s trace beside the listing to FILE as PDF.</source>
        <translation>Записывает поле со следом исполнителя рядом с листингом в файл FILE в формате PDF.</translation>
    </message>
    <message>
        <source>lesson</source>
        <translation>урок</translation>
    </message>
    <message>
        <source>print the scheme with its procedures as a program instead: python, pascal, cpp, school</source>
        <translation>вместо запуска напечатать схему с её процедурами как программу: python, pascal, cpp, school</translation>
    </message>
    <message>
        <source>--code takes one of %1, not &quot;%2&quot;</source>
        <translation>--code принимает одно из %1, а не &quot;%2&quot;</translation>
    </message>
</context>
</TS>
