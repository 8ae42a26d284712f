package com.gameruntime.bridge;

import java.io.File;
import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Proxy;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * The native bridge's way into Java: classes, fields, constructors and methods
 * are found by name and by the runtime types of the arguments, so native code
 * never spells a JNI signature. Exceptions thrown by the called code reach the
 * bridge unwrapped.
 */
public final class Reflection {
    private static volatile ClassLoader loader = Reflection.class.getClassLoader();

    private Reflection() {}

    /** Classes are looked up through a loader over these jars (parent: the runtime's own loader). */
    public static void useClassPath(String[] jars) throws java.net.MalformedURLException {
        URL[] urls = new URL[jars.length];
        for (int i = 0; i < jars.length; i++) {
            File jar = new File(jars[i]);
            if (!jar.isFile()) throw new IllegalArgumentException("no jar at " + jars[i]);
            urls[i] = jar.toURI().toURL();
        }
        // The previous loader stays open: classes taken from it may still load their own classes lazily.
        loader = new URLClassLoader(urls, Reflection.class.getClassLoader());
    }

    public static Class<?> findClass(String name) throws ClassNotFoundException {
        return Class.forName(name, true, loader);
    }

    public static Object getStatic(Class<?> type, String name) throws Exception {
        Field field = type.getField(name);
        if (!Modifier.isStatic(field.getModifiers())) {
            throw new NoSuchFieldException(type.getName() + "." + name + " is not static");
        }
        return field.get(null);
    }

    public static Object construct(Class<?> type, Object[] args) throws Throwable {
        Constructor<?> constructor = (Constructor<?>) pick(type.getConstructors(), type.getName(), "<init>", args, false);
        try {
            return constructor.newInstance(args);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    /** Calls an instance method (target not null) or a static one of type. */
    public static Object invoke(Class<?> type, Object target, String name, Object[] args) throws Throwable {
        Class<?> owner = target != null ? target.getClass() : type;
        List<Executable> named = new ArrayList<>();
        for (Method method : owner.getMethods()) {
            if (method.getName().equals(name)) named.add(method);
        }
        Method method = (Method) pick(named.toArray(new Executable[0]), owner.getName(), name, args, target == null);
        if (!Modifier.isPublic(method.getDeclaringClass().getModifiers())) method.setAccessible(true);
        try {
            return method.invoke(target, args);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    public static Object newProxy(String interfaceName, long handle) throws ClassNotFoundException {
        Class<?> type = findClass(interfaceName);
        if (!type.isInterface()) throw new IllegalArgumentException(interfaceName + " is not an interface");
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, new NativeInvocationHandler(handle));
    }

    public static String describe(Throwable error) {
        String message = error.getMessage();
        return message != null ? message : error.getClass().getName();
    }

    /** The one applicable candidate that is more specific than every other applicable one. */
    private static Executable pick(Executable[] candidates, String owner, String name, Object[] args, boolean wantStatic)
            throws NoSuchMethodException {
        List<Executable> applicable = new ArrayList<>();
        for (Executable candidate : candidates) {
            if (wantStatic && !Modifier.isStatic(candidate.getModifiers())) continue;
            if (accepts(candidate.getParameterTypes(), args)) applicable.add(candidate);
        }
        if (applicable.isEmpty()) {
            throw new NoSuchMethodException("no " + (wantStatic ? "static " : "") + owner + "." + name
                    + " takes " + describeArguments(args));
        }
        Executable best = applicable.get(0);
        for (Executable candidate : applicable) {
            if (moreSpecific(candidate.getParameterTypes(), best.getParameterTypes())) best = candidate;
        }
        for (Executable candidate : applicable) {
            if (candidate != best && !moreSpecific(best.getParameterTypes(), candidate.getParameterTypes())) {
                throw new NoSuchMethodException("ambiguous call of " + owner + "." + name + " with " + describeArguments(args));
            }
        }
        return best;
    }

    private static boolean accepts(Class<?>[] parameters, Object[] args) {
        if (parameters.length != args.length) return false;
        for (int i = 0; i < parameters.length; i++) {
            if (!accepts(parameters[i], args[i])) return false;
        }
        return true;
    }

    private static boolean accepts(Class<?> parameter, Object arg) {
        if (!parameter.isPrimitive()) return arg == null || parameter.isInstance(arg);
        if (arg == null) return false;
        return widens(unboxed(arg.getClass()), parameter);
    }

    private static boolean moreSpecific(Class<?>[] a, Class<?>[] b) {
        for (int i = 0; i < a.length; i++) {
            if (a[i] == b[i]) continue;
            if (a[i].isPrimitive() && b[i].isPrimitive()) {
                if (!widens(a[i], b[i])) return false;
            } else if (a[i].isPrimitive()) {
                continue;  // native numbers and flags are primitives: their own type fits best
            } else if (b[i].isPrimitive() || !b[i].isAssignableFrom(a[i])) {
                return false;
            }
        }
        return true;
    }

    private static Class<?> unboxed(Class<?> type) {
        if (type == Boolean.class) return boolean.class;
        if (type == Byte.class) return byte.class;
        if (type == Short.class) return short.class;
        if (type == Character.class) return char.class;
        if (type == Integer.class) return int.class;
        if (type == Long.class) return long.class;
        if (type == Float.class) return float.class;
        if (type == Double.class) return double.class;
        return type;
    }

    // The primitive widening conversions that Method.invoke applies after unboxing.
    private static boolean widens(Class<?> from, Class<?> to) {
        if (from == to) return true;
        if (from == byte.class) return to == short.class || to == int.class || to == long.class || to == float.class || to == double.class;
        if (from == short.class || from == char.class) return to == int.class || to == long.class || to == float.class || to == double.class;
        if (from == int.class) return to == long.class || to == float.class || to == double.class;
        if (from == long.class) return to == float.class || to == double.class;
        if (from == float.class) return to == double.class;
        return false;
    }

    private static String describeArguments(Object[] args) {
        StringBuilder text = new StringBuilder("(");
        for (int i = 0; i < args.length; i++) {
            if (i > 0) text.append(", ");
            text.append(args[i] == null ? "null" : args[i].getClass().getName());
        }
        return text.append(")").toString();
    }
}
